#pragma once
// A fake of every platform service, fresh for each test: the registry and the launch journal in
// memory, the real file service with its faults off, a clock at 0 (UTC+9), program paths under
// /opt/dodivaza/ with no shipped file, no shell folder, no volume, a media player that plays
// nothing, a window manager that draws no frame, no desktop that plays login and logout sounds. A
// test sets what it needs and hands each window or function the services it takes.

#include "support/fakeclock.h"
#include "support/fakedesktopsounds.h"
#include "support/fakedrives.h"
#include "support/fakemediaplayer.h"
#include "support/fakemessageboxes.h"
#include "support/fakeprogrampaths.h"
#include "support/fakeshellfolders.h"
#include "support/fakeshellopener.h"
#include "support/fakeshortcuts.h"
#include "support/fakewindowmanager.h"
#include "support/faultyfilesystem.h"
#include "support/memoryjournal.h"
#include "support/memoryregistry.h"

struct FakeServices {
    MemoryRegistry registry;
    FakeClock clock;
    FaultyFileSystem files;
    FakeProgramPaths paths;
    FakeMessageBoxes messages;
    FakeMediaPlayerFactory media;
    FakeShellFolders shellFolders;
    FakeShortcuts shortcuts;
    FakeShellOpener shellOpen;
    FakeDrives drives;
    MemoryJournal journal;
    FakeWindowManager windows;
    FakeDesktopSounds sounds;
};
