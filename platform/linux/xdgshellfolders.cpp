/*
 * Turns each kind of shell folder into a path, and lists the autostart folders in search order.
 * Per-user paths build on XdgBaseFolder(), all-users ones must pass Writable(), and ConfigDirs()
 * serves both the common startup folder and the search order.
 */
#include "platform/linux/xdgshellfolders.h"

#include "core/paths.h"
#include "platform/linux/xdgbase.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// The absolute folders of $XDG_CONFIG_DIRS in their order; /etc/xdg when it names none.
std::vector<std::string> ConfigDirs()
{
    const char *value = std::getenv("XDG_CONFIG_DIRS");
    const std::string dirs = value ? value : "";
    std::vector<std::string> found;
    std::size_t start = 0;
    // "/a:b:/c/" yields "/a" and "/c": the relative "b" is dropped. The last piece ends at
    // dirs.size(), so start becomes one more and the loop stops.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/')
            found.push_back(WithoutTrailingSlashes(dir));
        start = end + 1;
    }
    // Keeps the list from being empty, which path() relies on when it calls front().
    if (found.empty())
        found.push_back("/etc/xdg");
    return found;
}

std::optional<std::string> Writable(const std::string &folder)
{
    // Creating a file needs both write and search permission on the folder; a missing folder fails
    // here too.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return std::nullopt;
    return folder;
}

} // namespace

std::optional<std::string> XdgShellFolders::path(ShellFolder folder) const
{
    std::optional<std::string> result;
    switch (folder) {
    case ShellFolder::Programs:
        result = XdgBaseFolder(XdgBase::Data) + "/applications";
        break;
    case ShellFolder::Startup:
        result = XdgBaseFolder(XdgBase::Config) + "/autostart";
        break;
    case ShellFolder::CommonPrograms:
        result = Writable("/usr/share/applications");
        break;
    case ShellFolder::CommonStartup:
        // Only the first folder is considered; when it is not writable, no later one is tried.
        result = Writable(JoinPath(ConfigDirs().front(), "autostart"));
        break;
    }
    if (result)
        result = WithoutTrailingSlashes(*result);
    return result;
}

std::vector<std::string> AutostartSearchOrder()
{
    std::vector<std::string> order{XdgBaseFolder(XdgBase::Config) + "/autostart"};
    for (const std::string &dir : ConfigDirs())
        order.push_back(JoinPath(dir, "autostart"));
    for (std::string &folder : order)
        folder = WithoutTrailingSlashes(folder);
    return order;
}
