#pragma once
// The platform services a run of the program is handed, each as its interface: the start-up
// (app/application.h) gives each window those it uses. A system's set of backends provides
// them all (on Linux, LinuxServices); the services must outlive every use of this set.

#include "platform/clock.h"
#include "platform/desktopsounds.h"
#include "platform/drives.h"
#include "platform/filesystem.h"
#include "platform/launchjournal.h"
#include "platform/mediaplayer.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/registry.h"
#include "platform/shellfolders.h"
#include "platform/shellopen.h"
#include "platform/shortcut.h"
#include "platform/windowmanager.h"

struct PlatformServices {
    FileSystem &files;
    Clock &clock;
    ProgramPaths &paths;
    Registry &registry;
    MessageBoxes &messages;
    MediaPlayerFactory &media;
    ShellFolders &shellFolders;
    Shortcuts &shortcuts;
    ShellOpener &shellOpen;
    Drives &drives;
    LaunchJournal &journal;
    WindowManager &windows;
    DesktopSounds &sounds;
};
