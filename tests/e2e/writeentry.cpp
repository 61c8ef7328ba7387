// Writes an autostart entry as the settings window does, for the launcher tests:
//
//   dodivaza_e2e_writeentry <entry path> <program> <program folder> [<installed launcher>]
//
// The entry starts <program> with "/C" in <program folder>, or through the launcher when one is
// named (an installed program). Exit code 0 when the entry was written.

#include "platform/linux/desktopshortcuts.h"
#include "platform/linux/posixfilesystem.h"
#include "support/fakeprogrampaths.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: dodivaza_e2e_writeentry <entry> <program> <folder> "
                             "[<launcher>]\n");
        return 2;
    }
    PosixFileSystem files;
    FakeProgramPaths paths;
    paths.executable = argv[2];
    paths.folder = std::string(argv[3]) + "/";
    DesktopShortcuts shortcuts(files, paths, argc == 5 ? argv[4] : "");
    return shortcuts.createShortcut(argv[1], paths.executable, "/C") ? 0 : 1;
}
