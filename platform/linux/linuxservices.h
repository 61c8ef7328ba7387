#pragma once
// The real backend of every platform service on a Linux desktop, made together once for the
// process, once the toolkit's application object exists. Nothing is opened or read here: each
// backend opens what it needs at its first use (the window manager service only sends its first
// questions to the display, whose answers it reads when a window first needs them).

#include "platform/linux/desktopshortcuts.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/linuxprogrampaths.h"
#include "platform/linux/moduledesktopsounds.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/linux/realclock.h"
#include "platform/linux/x11windowmanager.h"
#include "platform/linux/xdgshellfolders.h"
#include "platform/qt/modulejournal.h"
#include "platform/qt/modulemediaplayerfactory.h"
#include "platform/qt/qtdrives.h"
#include "platform/qt/qtmessageboxes.h"
#include "platform/qt/qtshellopener.h"
#include "platform/services.h"

#include <string>

struct LinuxServices {
    // A window waits at most this long (ms) for a journal that another process holds.
    static constexpr int kWindowJournalWaitMs = 1000;
    // The program's icon in the desktop's icon theme: the menu entry's Icon, which the install
    // puts in the hicolor theme.
    static constexpr char kIconName[] = "dodivaza";

    // errorTitle: the title of the standard error box. The settings hive is the user's
    // (HiveRegistry::defaultPath()), the launch journal kJournalFileName in the current folder,
    // beside the launch history; journalWaitMs: how long one journal operation waits for another
    // process's hold on it. The voices' sound stream carries the application title and kIconName.
    // What the desktop sounds replaced is kept beside the hive.
    explicit LinuxServices(const std::string &errorTitle, int journalWaitMs = kWindowJournalWaitMs);
    LinuxServices(const LinuxServices &) = delete;
    LinuxServices &operator=(const LinuxServices &) = delete;

    // Every backend as the interface the program is handed.
    PlatformServices services();

    PosixFileSystem files;
    RealClock clock;
    LinuxProgramPaths paths;
    HiveRegistry registry;
    QtMessageBoxes messages;
    ModuleMediaPlayerFactory media;
    XdgShellFolders shellFolders;
    DesktopShortcuts shortcuts;
    QtShellOpener shellOpen;
    QtDrives drives;
    ModuleJournal journal;
    X11WindowManager windows;
    ModuleDesktopSounds sounds;
};
