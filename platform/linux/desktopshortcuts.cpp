/*
 * Turns a link path, a target and an argument text into the text of an autostart entry and hands
 * it to the file system to be written.
 */
#include "platform/linux/desktopshortcuts.h"

#include "core/paths.h"
#include "platform/filesystem.h"
#include "platform/linux/desktopentry.h"
#include "platform/programpaths.h"

#include <sstream>
#include <utility>

namespace {

constexpr char kIconName[] = "dodivaza";
constexpr char kSuffix[] = ".desktop";

} // namespace

DesktopShortcuts::DesktopShortcuts(FileSystem &files, const ProgramPaths &paths,
                                   std::string launcher)
    : m_files(files), m_paths(paths), m_launcher(std::move(launcher))
{
}

bool DesktopShortcuts::createShortcut(const std::string &linkPath, const std::string &target,
                                      const std::string &arguments)
{
    std::string name = LastName(linkPath);
    if (name.empty() || linkPath.find('/') == std::string::npos)
        return false;
    // sizeof counts the terminating zero too, so one is taken off, giving 8. "/a/x.desktop" yields
    // the name "x", while a file called just ".desktop" keeps its whole name.
    const std::size_t suffixLength = sizeof kSuffix - 1;
    if (name.size() > suffixLength &&
        name.compare(name.size() - suffixLength, suffixLength, kSuffix) == 0)
        name.resize(name.size() - suffixLength);

    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;)
        words.push_back(word);

    const bool throughLauncher = !m_launcher.empty() && target == m_paths.executablePath();
    std::string folder;
    if (!throughLauncher) {
        folder = WithoutTrailingSlashes(m_paths.programFolder());
    }

    const std::optional<std::string> entry =
        AutostartEntry(name, throughLauncher ? m_launcher : target, words, folder, kIconName);
    // The text is complete before the disk is touched, so a value that cannot be written leaves no
    // new folder behind.
    if (!entry)
        return false;
    return m_files.makeDirectories(ParentFolder(linkPath)) &&
           m_files.writeFileAtomic(linkPath, *entry);
}
