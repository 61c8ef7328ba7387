#pragma once
// Where the program lives: the running executable and the program folder, the folder that holds
// the launch history, the voice folder's default and the autostart entry's working folder.

#include <string>

// Who may change the program where it lives: the running executable, the launcher an installed
// program is started through, and the folders that hold them.
struct ProgramFolderAccess {
    // They belong to the system's administrator (root).
    bool ownedByAdministrator = false;
    // Another user (or a group) may change one of them: replace the program, or put other files
    // beside it.
    bool writableByOthers = true;
};

class ProgramPaths {
  public:
    virtual ~ProgramPaths() = default;
    // Full path of the running executable.
    virtual std::string executablePath() const = 0;
    // The program folder, ending in "/": the executable's folder when the user may write there
    // and the program is not installed under a prefix (a build tree or a portable copy),
    // otherwise the per-user data folder of the program (created when missing).
    virtual std::string programFolder() const = 0;
    // A shipped read-only file (such as "README.TXT"): next to the executable first, then in the
    // installed data folder, then in the source tree the build came from. Empty when it is in
    // none of them.
    virtual std::string shippedFile(const std::string &name) const = 0;
    // The address of the program's own page in the desktop's software centre ("appstream://" and
    // the program's AppStream id), when the program's AppStream metadata is installed with it;
    // empty for a build tree or a portable copy, which have no such page.
    virtual std::string programPage() const = 0;
    // Who may change the program; nothing known counts as changeable by anyone.
    virtual ProgramFolderAccess programFolderAccess() const = 0;
};
