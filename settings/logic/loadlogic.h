#pragma once
// The settings window's load without a window: everything the window shows when it opens, in one
// call, as the counter window's BeginCounter is for that window.
//
// In order: the settings at their defaults (wavedir in the program folder); the old menu entries
// removed; the Startup registration looked up; the program's key opened with creation and read,
// this program's paths published for the sibling launch counter (LoadWindowSettings); the desktop
// sounds captured (CaptureDesktopSounds); the values validated; the normalised values written back
// at once (right and left only by OK, so that their presence in the key tells that the settings
// were saved before); the launch statistics read at one clock reading. The published paths and
// the written-back values are one group of writes (Registry::beginWrites), stored in one go; a
// value that cannot be stored is no error, and a load stopped by a stored value of the wrong type
// stores the paths published before it.

#include "core/settings.h"
#include "settings/logic/startupregistration.h"
#include "settings/logic/statistics.h"

#include <exception>
#include <optional>

class Clock;
class DesktopSounds;
class FileSystem;
class ProgramPaths;
class Registry;
class ShellFolders;
class Shortcuts;

// How far a load came; each step includes the ones before.
enum class SettingsLoadStep {
    Begun,        // settings at their defaults, the old menu entries removed
    StartupFound, // startup holds the registration's state
    ValuesLoaded, // settings read, validated and written back: the controls can show them
    Complete,     // the statistics read
};

struct SettingsWindowLoad {
    TSettings settings;   // the values the controls and the character chooser show
    StartupState startup; // the Startup menu item
    // The statistics panel; nothing when there is no history file (the panel's note shows then).
    std::optional<StatisticsTexts> statistics;
    SettingsLoadStep reached = SettingsLoadStep::Begun;
    // What stopped the load before Complete (RegistryError for a stored value of the wrong type,
    // StatisticsReadError for a history file that cannot be read); null when it completed. The
    // fields keep what was loaded up to there: settings as far as they were read.
    std::exception_ptr error;
};

// Fills an empty systemstart / systemexit with the sounds in use: the desktops' (sounds.inUse())
// when a desktop that plays them is present, else the sound scheme's entries in the registry.
// A field that holds a sound (saved by an earlier OK) is never replaced.
void CaptureDesktopSounds(TSettings &s, Registry &registry, DesktopSounds &sounds);

SettingsWindowLoad LoadSettingsWindow(Registry &registry, const Clock &clock, FileSystem &files,
                                      const ProgramPaths &paths, const ShellFolders &shellFolders,
                                      const Shortcuts &shortcuts, DesktopSounds &sounds);
