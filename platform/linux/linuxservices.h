#pragma once
// The real backend of every platform service on a Linux desktop, made together once for the
// process. Nothing is opened or read here: each backend opens what it needs at its first use.

#include "platform/linux/desktopshortcuts.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/linuxprogrampaths.h"
#include "platform/linux/moduledesktopsounds.h"
#include "platform/linux/modulejournal.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/linux/qtdrives.h"
#include "platform/linux/qtmediaplayerfactory.h"
#include "platform/linux/qtmessageboxes.h"
#include "platform/linux/qtshellopener.h"
#include "platform/linux/realclock.h"
#include "platform/linux/sqlitejournal.h"
#include "platform/linux/xdgshellfolders.h"

#include <string>

struct LinuxServices {
    // errorTitle: the title of the standard error box. The settings hive is the user's
    // (HiveRegistry::defaultPath()), the launch journal kJournalFileName in the current folder,
    // beside the launch history; what the desktop sounds replaced is kept beside the hive.
    explicit LinuxServices(const std::string &errorTitle);
    LinuxServices(const LinuxServices &) = delete;
    LinuxServices &operator=(const LinuxServices &) = delete;

    PosixFileSystem files;
    RealClock clock;
    LinuxProgramPaths paths;
    HiveRegistry registry;
    QtMessageBoxes messages;
    QtMediaPlayerFactory media;
    XdgShellFolders shellFolders;
    DesktopShortcuts shortcuts;
    QtShellOpener shellOpen;
    QtDrives drives;
    ModuleJournal journal;
    ModuleDesktopSounds sounds;
};
