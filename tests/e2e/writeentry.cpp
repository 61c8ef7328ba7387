// Writes, removes or looks up an autostart entry as the settings window does, for the launcher
// tests:
//
//   dodivaza_e2e_writeentry [--remove | --registered] <entry path> <program> <program folder>
//                           [<installed launcher>]
//
// The entry starts <program> with "/C" in <program folder>, or through the launcher when one is
// named (an installed program); the autostart folders are searched in the desktops' order from
// XDG_CONFIG_HOME and XDG_CONFIG_DIRS. Exit code 0 when the entry was written (removed with
// --remove; with --registered, when the desktops will start an entry of its name), else 1.

#include "platform/linux/desktopshortcuts.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/linux/xdgshellfolders.h"
#include "support/fakeprogrampaths.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const int first = mode == "--remove" || mode == "--registered" ? 2 : 1;
    if (argc - first != 3 && argc - first != 4) {
        std::fprintf(stderr, "usage: dodivaza_e2e_writeentry [--remove | --registered] <entry> "
                             "<program> <folder> [<launcher>]\n");
        return 2;
    }
    PosixFileSystem files;
    FakeProgramPaths paths;
    const std::string entry = argv[first];
    paths.executable = argv[first + 1];
    paths.folder = std::string(argv[first + 2]) + "/";
    DesktopShortcuts shortcuts(files, paths, argc - first == 4 ? argv[first + 3] : "",
                               AutostartSearchOrder());
    bool done;
    if (mode == "--remove")
        done = shortcuts.removeShortcut(entry, paths.executable, "/C");
    else if (mode == "--registered")
        done = shortcuts.startsAtLogin(entry);
    else
        done = shortcuts.createShortcut(entry, paths.executable, "/C");
    return done ? 0 : 1;
}
