/*
 * Derives the program's locations from the path of its executable: its data folder, launcher,
 * shipped files and software-centre page. It also reports who could alter the program on disk.
 * Whether a launcher is found decides two other answers: the data folder then moves to the user's
 * XDG data folder, and the ownership check covers the launcher too. Apart from the executable's
 * path, which is fixed at construction, everything is looked up anew on each call.
 */
#include "platform/linux/linuxprogrampaths.h"

#include "core/paths.h"
#include "platform/filesystem.h"
#include "platform/linux/xdgbase.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's id in its AppStream metadata and menu entry.
constexpr char kAppStreamId[] = "jp.vanto.dodivaza";

std::string ReadSelfExe()
{
    std::string buf(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    // readlink adds no terminating null, so its count sets the length. A failure gives an empty
    // path.
    return n > 0 ? buf.substr(0, static_cast<std::size_t>(n)) : std::string();
}

// The folder of path, ending in "/".
std::string FolderWithSlash(const std::string &path)
{
    return JoinPath(ParentFolder(path), "");
}

// Ownership of the file at path (its symbolic links resolved), of its folder and of every folder
// above it: the first two may be written by their owner alone; a folder further up may be written
// by others only when it is sticky.
ProgramFolderAccess AccessOf(const std::string &path)
{
    char *resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string at = resolved;
    std::free(resolved);
    // Starts from the best case; each level of the walk up to "/" can only worsen it.
    ProgramFolderAccess access{true, false};
    for (int depth = 0;; ++depth) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0)
            return {};
        if (st.st_uid != 0)
            access.ownedByAdministrator = false;
        const bool sticky = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
        // Depth 0 is the file and 1 its folder, where the sticky bit is no excuse. For
        // /tmp/app/bin/x, /tmp is depth 3, so its mode 1777 passes.
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && (depth < 2 || !sticky))
            access.writableByOthers = true;
        if (at == "/")
            return access;
        at = ParentFolder(at);
    }
}

} // namespace

// Read once: after the file is replaced on disk, the kernel would report the link with "
// (deleted)" appended.
LinuxProgramPaths::LinuxProgramPaths(FileSystem &files) : m_files(files), m_exe(ReadSelfExe()) {}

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
    const std::string exeFolder = FolderWithSlash(m_exe);
    // The executable's own folder serves only when there is no launcher and this user may write
    // there.
    if (launcherPath().empty() && access(exeFolder.c_str(), W_OK) == 0)
        return exeFolder;
    const std::string folder = XdgBaseFolder(XdgBase::Data) + "/Vanto/すずらん起動カウンター/";
    m_files.makeDirectories(folder.substr(0, folder.size() - 1));
    return folder;
}

std::string LinuxProgramPaths::launcherPath() const
{
    // The executable's path has no symbolic links, so ".." may be taken lexically.
    std::string launcher = FolderWithSlash(m_exe);
    std::string rest = DODIVAZA_LAUNCHER_FROM_BINDIR;
    // Each leading "../" takes one folder off. From /opt/app/lib/dodivaza/, "../../bin/x" becomes
    // /opt/app/bin/x. The size test stops the climb at "/".
    while (rest.compare(0, 3, "../") == 0 && launcher.size() > 1) {
        launcher = FolderWithSlash(launcher.substr(0, launcher.size() - 1));
        rest.erase(0, 3);
    }
    launcher += rest;
    // X_OK also holds for a folder that may be searched, hence the separate directory test.
    return access(launcher.c_str(), X_OK) == 0 && !m_files.isDirectory(launcher) ? launcher
                                                                                 : std::string();
}

std::string LinuxProgramPaths::shippedFile(const std::string &name) const
{
    const std::string exeFolder = FolderWithSlash(m_exe);
    // The first match wins: beside the executable, then the installed share folder, then the
    // source tree.
    for (const std::string &candidate : {exeFolder + name, exeFolder + "../share/dodivaza/" + name,
                                         std::string(DODIVAZA_SOURCE_RESOURCES) + name}) {
        if (m_files.exists(candidate))
            return candidate;
    }
    return {};
}

std::string LinuxProgramPaths::programPage() const
{
    const std::string metadata =
        FolderWithSlash(m_exe) + "../share/metainfo/" + kAppStreamId + ".metainfo.xml";
    return m_files.isFile(metadata) ? std::string("appstream://") + kAppStreamId : std::string();
}

ProgramFolderAccess LinuxProgramPaths::programFolderAccess() const
{
    // A relative path would be resolved against the current folder, which says nothing reliable
    // about the program.
    if (m_exe.empty() || m_exe[0] != '/')
        return {};
    ProgramFolderAccess access = AccessOf(m_exe);
    const std::string launcher = launcherPath();
    if (!launcher.empty()) {
        const ProgramFolderAccess ofLauncher = AccessOf(launcher);
        // The weaker of the two counts: both must be the administrator's, and either one being
        // writable is enough.
        access.ownedByAdministrator =
            access.ownedByAdministrator && ofLauncher.ownedByAdministrator;
        access.writableByOthers = access.writableByOthers || ofLauncher.writableByOthers;
    }
    return access;
}
