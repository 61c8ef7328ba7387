#include "platform/linux/desktopshortcuts.h"

#include "platform/linux/desktopentry.h"
#include "platform/filesystem.h"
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
    const std::size_t slash = linkPath.find_last_of('/');
    if (linkPath.empty() || slash == std::string::npos || slash + 1 == linkPath.size())
        return false;
    std::string name = linkPath.substr(slash + 1);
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
        folder = m_paths.programFolder();
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
    }

    const std::optional<std::string> entry =
        AutostartEntry(name, throughLauncher ? m_launcher : target, words, folder, kIconName);
    if (!entry)
        return false;
    const std::string linkFolder = slash == 0 ? "/" : linkPath.substr(0, slash);
    return m_files.makeDirectories(linkFolder) && m_files.writeFileAtomic(linkPath, *entry);
}
