#include "platform/linux/xdgshellfolders.h"

#include <cstdlib>
#include <unistd.h>

namespace {

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An absolute XDG base folder from variable, else HOME + fallback; nothing without either.
std::optional<std::string> userBase(const char *variable, const char *fallback)
{
    const char *value = std::getenv(variable);
    if (value && value[0] == '/')
        return withoutTrailingSlash(value);
    const char *home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return std::nullopt;
    return std::string(home) + fallback;
}

std::string firstConfigDir()
{
    const char *value = std::getenv("XDG_CONFIG_DIRS");
    const std::string dirs = value ? value : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/')
            return dir;
        start = end + 1;
    }
    return "/etc/xdg";
}

std::optional<std::string> writable(const std::string &folder)
{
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
        if (auto base = userBase("XDG_DATA_HOME", "/.local/share"))
            result = *base + "/applications";
        break;
    case ShellFolder::Startup:
        if (auto base = userBase("XDG_CONFIG_HOME", "/.config"))
            result = *base + "/autostart";
        break;
    case ShellFolder::CommonPrograms:
        result = writable("/usr/share/applications");
        break;
    case ShellFolder::CommonStartup:
        result = writable(withoutTrailingSlash(firstConfigDir()) + "/autostart");
        break;
    }
    if (result)
        result = withoutTrailingSlash(*result);
    return result;
}
