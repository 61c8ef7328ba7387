#pragma once
// Program paths on Linux: the executable from /proc/self/exe. A program installed under a prefix
// (its launcher, <prefix>/libexec/dodivaza/dodivaza-launch, beside <prefix>/bin) keeps its
// history in $XDG_DATA_HOME/Vanto/すずらん起動カウンター/ (default ~/.local/share/...), whoever
// runs it, root included, so that nothing lands in a system folder; a build tree or a portable
// copy uses the executable's folder when it is writable, else that same per-user folder. Shipped
// files are looked up beside the executable, then in <prefix>/share/dodivaza/, then in the
// resources folder of the source tree the program was built from.

#include "platform/programpaths.h"

class FileSystem;

class LinuxProgramPaths : public ProgramPaths {
  public:
    explicit LinuxProgramPaths(FileSystem &files);
    // For tests: a fixed executable path instead of /proc/self/exe.
    LinuxProgramPaths(FileSystem &files, std::string executablePath);

    std::string executablePath() const override;
    std::string programFolder() const override;
    std::string shippedFile(const std::string &name) const override;
    // appstream://jp.vanto.dodivaza when <prefix>/share/metainfo/jp.vanto.dodivaza.metainfo.xml
    // is installed beside <prefix>/bin, where the executable is.
    std::string programPage() const override;
    // Owned by root and writable by root alone when the executable and the launcher (if
    // installed), their folders and every folder above them up to "/" belong to root, none of
    // them may be written by its group or by others, and each folder above the two folders that
    // others may write is sticky (as /tmp: no one may rename or remove what is root's in it).
    ProgramFolderAccess programFolderAccess() const override;
    // The launcher installed with the program, which starts it in the user's program folder;
    // empty when the program is not installed (a build tree or a portable copy).
    std::string launcherPath() const;

  private:
    FileSystem &m_files;
    std::string m_exe;
};
