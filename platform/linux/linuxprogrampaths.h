#pragma once
// Program paths on Linux: the executable from /proc/self/exe; the program folder is the
// executable's folder when it is writable (a build or portable install), else
// $XDG_DATA_HOME/Vanto/すずらん起動カウンター/ (default ~/.local/share/...); shipped files are looked
// up beside the executable, then in <prefix>/share/dodivaza/.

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

private:
    FileSystem &m_files;
    std::string m_exe;
};
