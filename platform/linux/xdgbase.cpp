/*
 * Picks a base folder by falling through a list of candidates until one is an absolute path. The
 * shorter overload gathers the values from the process, and the longer one decides from its
 * arguments alone.
 */
#include "platform/linux/xdgbase.h"

#include "core/paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsolute(const char *path)
{
    return path && path[0] == '/';
}

// The home folder of the real user's account; empty when the account database has none.
std::string AccountHome()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, so a fixed size stands in.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    // The path points into buffer, so it is copied into the returned string before buffer goes
    // away.
    return found->pw_dir;
}

} // namespace

std::string XdgBaseFolder(XdgBase base, const char *variable, const char *home,
                          const char *accountHome)
{
    if (IsAbsolute(variable))
        return WithoutTrailingSlashes(variable);
    const char *homeFolder = IsAbsolute(home) ? home : IsAbsolute(accountHome) ? accountHome : "/";
    return JoinPath(WithoutTrailingSlashes(homeFolder),
                    base == XdgBase::Config ? ".config" : ".local/share");
}

std::string XdgBaseFolder(XdgBase base)
{
    const char *variable =
        std::getenv(base == XdgBase::Config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    // The account database is consulted only when HOME cannot be used; otherwise the empty string
    // is never looked at.
    const std::string account = IsAbsolute(home) ? std::string() : AccountHome();
    return XdgBaseFolder(base, variable, home, account.c_str());
}
