#pragma once
// Startup entries as freedesktop.org autostart desktop entries. The entry's Name is the link
// file's name without ".desktop", Exec the target and the arguments (blank-separated words, each
// one argument) quoted by the Desktop Entry rules, Path the program folder, Icon "dodivaza".
// The entry's folder is created when missing; the file is written whole or not at all.

#include "platform/shortcut.h"

class FileSystem;
class ProgramPaths;

class DesktopShortcuts : public Shortcuts {
  public:
    DesktopShortcuts(FileSystem &files, const ProgramPaths &paths);
    bool createShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override;

  private:
    FileSystem &m_files;
    const ProgramPaths &m_paths;
};
