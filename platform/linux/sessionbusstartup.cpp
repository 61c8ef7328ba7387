/*
 * Judges from the environment variables, the runtime folder and the folders of PATH whether a
 * launch of the bus could succeed; it only looks and changes nothing.
 */
#include "platform/linux/sessionbusstartup.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kHelperName[] = "dbus-launch";
constexpr char kDefaultPath[] = "/bin:/usr/bin"; // what execvp searches when PATH is unset

bool Executable(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool HelperOnPath(const char *path)
{
    const std::string folders = path ? path : kDefaultPath;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = folders.find(':', start);
        // For the last entry end is npos, and the length still reaches the end of the string.
        // "/bin::/opt" gives "/bin", "" and "/opt", the empty one searched as ".".
        const std::string folder = folders.substr(start, end - start);
        if (Executable((folder.empty() ? std::string(".") : folder) + "/" + kHelperName))
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

} // namespace

bool SessionBusLaunchFutile(const char *installedHelper)
{
    if (std::getenv(kSessionBusVariable))
        return false;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat st;
        // With lstat even a dangling link named "bus" counts as something there.
        if (lstat((std::string(runtime) + "/bus").c_str(), &st) == 0)
            return false;
    }
    return !Executable(installedHelper) && !HelperOnPath(std::getenv("PATH"));
}
