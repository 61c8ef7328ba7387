/*
 * Derives the program's locations from one executable path, fixed at construction. launcherPath
 * decides whether the program is installed; programFolder asks it first and only then tests
 * whether the executable's folder is writable. The answers about folders and files are not cached,
 * so they follow the disk at each call.
 */
#include "platform/linux/linuxprogrampaths.h"

#include "core/paths.h"
#include "platform/filesystem.h"
#include "platform/linux/xdgbase.h"

#include <unistd.h>

namespace {

std::string readSelfExe()
{
    std::string buf(4096, '\0');
    // readlink adds no terminator, so the count it returns sets the length; a failure gives an
    // empty path.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? buf.substr(0, static_cast<std::size_t>(n)) : std::string();
}

// The folder of path, ending in "/".
std::string folderWithSlash(const std::string &path)
{
    return JoinPath(ParentFolder(path), "");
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
    const std::string folder = XdgBaseFolder(XdgBase::Data) + "/Vanto/すずらん起動カウンター/";
    m_files.makeDirectories(folder.substr(0, folder.size() - 1));
    return folder;
}

std::string LinuxProgramPaths::launcherPath() const
{
    // The executable's path has no symbolic links, so ".." may be taken lexically.
    std::string launcher = folderWithSlash(m_exe);
    std::string rest = DODIVAZA_LAUNCHER_FROM_BINDIR;
    // Each leading "../" takes one folder off: "../libexec/x" from "/usr/bin/" gives "/usr/" and
    // then "/usr/libexec/x". Climbing stops at "/".
    while (rest.compare(0, 3, "../") == 0 && launcher.size() > 1) {
        launcher = folderWithSlash(launcher.substr(0, launcher.size() - 1));
        rest.erase(0, 3);
    }
    launcher += rest;
    // A searchable directory passes X_OK too, hence the second test.
    return access(launcher.c_str(), X_OK) == 0 && !m_files.isDirectory(launcher) ? launcher
                                                                                 : std::string();
}

std::string LinuxProgramPaths::shippedFile(const std::string &name) const
{
    const std::string exeFolder = folderWithSlash(m_exe);
    // The first candidate that exists wins; the result is empty when none does.
    for (const std::string &candidate : {exeFolder + name, exeFolder + "../share/dodivaza/" + name,
                                         std::string(DODIVAZA_SOURCE_RESOURCES) + name}) {
        if (m_files.exists(candidate))
            return candidate;
    }
    return {};
}
