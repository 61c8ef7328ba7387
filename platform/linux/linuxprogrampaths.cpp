#include "platform/linux/linuxprogrampaths.h"

#include "platform/filesystem.h"

#include <cstdlib>
#include <unistd.h>

namespace {

std::string readSelfExe()
{
    std::string buf(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? buf.substr(0, static_cast<std::size_t>(n)) : std::string();
}

std::string folderWithSlash(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace

LinuxProgramPaths::LinuxProgramPaths(FileSystem &files) : m_files(files), m_exe(readSelfExe()) {}

LinuxProgramPaths::LinuxProgramPaths(FileSystem &files, std::string executablePath)
    : m_files(files), m_exe(std::move(executablePath))
{
}

std::string LinuxProgramPaths::executablePath() const
{
    return m_exe;
}

std::string LinuxProgramPaths::programFolder() const
{
    const std::string exeFolder = folderWithSlash(m_exe);
    if (launcherPath().empty() && access(exeFolder.c_str(), W_OK) == 0)
        return exeFolder;
    const char *data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char *home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    const std::string folder = base + "/Vanto/すずらん起動カウンター/";
    m_files.makeDirectories(folder.substr(0, folder.size() - 1));
    return folder;
}

std::string LinuxProgramPaths::launcherPath() const
{
    // The executable's path has no symbolic links, so ".." may be taken lexically.
    std::string launcher = folderWithSlash(m_exe);
    std::string rest = DODIVAZA_LAUNCHER_FROM_BINDIR;
    while (rest.compare(0, 3, "../") == 0 && launcher.size() > 1) {
        launcher = folderWithSlash(launcher.substr(0, launcher.size() - 1));
        rest.erase(0, 3);
    }
    launcher += rest;
    return access(launcher.c_str(), X_OK) == 0 && !m_files.isDirectory(launcher) ? launcher
                                                                                 : std::string();
}

std::string LinuxProgramPaths::shippedFile(const std::string &name) const
{
    const std::string exeFolder = folderWithSlash(m_exe);
    for (const std::string &candidate : {exeFolder + name, exeFolder + "../share/dodivaza/" + name,
                                         std::string(DODIVAZA_SOURCE_RESOURCES) + name}) {
        if (m_files.exists(candidate))
            return candidate;
    }
    return {};
}
