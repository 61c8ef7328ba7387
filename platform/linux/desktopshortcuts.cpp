#include "platform/linux/desktopshortcuts.h"

#include "core/paths.h"
#include "platform/filesystem.h"
#include "platform/linux/desktopentry.h"
#include "platform/programpaths.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

constexpr char kIconName[] = "dodivaza";
constexpr char kSuffix[] = ".desktop";

} // namespace

DesktopShortcuts::DesktopShortcuts(FileSystem &files, const ProgramPaths &paths,
                                   std::string launcher, std::vector<std::string> searchOrder)
    : m_files(files), m_paths(paths), m_launcher(std::move(launcher)),
      m_searchOrder(std::move(searchOrder))
{
}

std::optional<std::string> DesktopShortcuts::entryFor(const std::string &linkPath,
                                                      const std::string &target,
                                                      const std::string &arguments,
                                                      bool hidden) const
{
    std::string name = LastName(linkPath);
    if (name.empty() || linkPath.find('/') == std::string::npos)
        return std::nullopt;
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
    return AutostartEntry(name, throughLauncher ? m_launcher : target, words, folder, kIconName,
                          hidden);
}

bool DesktopShortcuts::write(const std::string &linkPath, const std::optional<std::string> &entry)
{
    return entry && m_files.makeDirectories(ParentFolder(linkPath)) &&
           m_files.writeFileAtomic(linkPath, *entry);
}

bool DesktopShortcuts::createShortcut(const std::string &linkPath, const std::string &target,
                                      const std::string &arguments)
{
    return write(linkPath, entryFor(linkPath, target, arguments, false));
}

DesktopShortcuts::Found DesktopShortcuts::entryAt(const std::string &path) const
{
    if (!m_files.isFile(path))
        return Found::Nothing;
    const std::optional<std::string> text = m_files.readWholeFile(path, kMaxEntryBytes);
    return text && DesktopEntryHidden(*text) ? Found::SwitchedOff : Found::Started;
}

DesktopShortcuts::Found DesktopShortcuts::firstFrom(const std::string &linkPath,
                                                    std::size_t skip) const
{
    const std::string folder = WithoutTrailingSlashes(ParentFolder(linkPath));
    const std::string name = LastName(linkPath);
    auto from = std::find(m_searchOrder.begin(), m_searchOrder.end(), folder);
    const std::vector<std::string> folders =
        from == m_searchOrder.end() ? std::vector<std::string>{folder}
                                    : std::vector<std::string>(from, m_searchOrder.end());
    for (std::size_t i = skip; i < folders.size(); ++i) {
        const Found found = entryAt(JoinPath(folders[i], name));
        if (found != Found::Nothing)
            return found;
    }
    return Found::Nothing;
}

bool DesktopShortcuts::startsAtLogin(const std::string &linkPath) const
{
    return !linkPath.empty() && firstFrom(linkPath, 0) == Found::Started;
}

bool DesktopShortcuts::removeShortcut(const std::string &linkPath, const std::string &target,
                                      const std::string &arguments)
{
    if (linkPath.empty())
        return false;
    if (firstFrom(linkPath, 1) == Found::Started)
        return write(linkPath, entryFor(linkPath, target, arguments, true));
    return !m_files.isFile(linkPath) || m_files.removeFile(linkPath);
}
