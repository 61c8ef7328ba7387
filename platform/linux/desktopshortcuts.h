#pragma once
// Startup entries as freedesktop.org autostart desktop entries (platform/linux/desktopentry.h). The
// entry's Name is the link file's name without ".desktop", Icon "dodivaza", and the arguments are
// blank-separated words, each one argument. An installed program is started through its
// launcher, which enters the program folder of whoever logs in, so the entry carries no Path and
// serves an all-users autostart folder too; any other target is started directly with Path the
// program folder. TryExec names what Exec starts. The entry's folder is created when missing; the
// file is written whole or not at all.

#include "platform/shortcut.h"

#include <string>

class FileSystem;
class ProgramPaths;

class DesktopShortcuts : public Shortcuts {
  public:
    // launcher: the installed launcher that starts paths.executablePath(); empty for none.
    DesktopShortcuts(FileSystem &files, const ProgramPaths &paths, std::string launcher);
    bool createShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override;

  private:
    FileSystem &m_files;
    const ProgramPaths &m_paths;
    std::string m_launcher;
};
