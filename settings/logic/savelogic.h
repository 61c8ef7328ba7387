#pragma once
// The settings window's save and its system integration, without a window.
//
// OK in the settings window runs SaveFromWindow: the name checks, the voice files needed (the
// copy dialog offered when one is missing), the Startup registration offer at the first save,
// the controls taken into TSettings, the program's key stored, the desktop sound scheme adjusted
// to the sound replacement, "CASTSEL.EXE" removed from the current folder. The Startup
// registration is startupregistration.h's.

#include "core/settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DesktopSounds;
class FileSystem;
class MessageBoxes;
class ProgramPaths;
class Registry;
class Shortcuts;
struct TSettings;

// The file name (not a path) of a file of the earlier character chooser, deleted from the
// current folder by every completed save.
extern const char kCastselFileName[];

// The sound-scheme entries and the desktops' sounds after a save, with settings.replace as just
// taken from the sound-replacement box and replaceBefore whether it was 1 when the window opened:
// - replacement on: systemstart becomes "" and the start-up entry silent; systemexit becomes the
//   right character's first exit voice in wavedir ("" when that path cannot be composed) and the
//   exit entry names it; the desktops get the same (sounds.replace). This runs at every save
//   while replacement is on.
// - switched off: the saved systemstart and systemexit, where not empty, go back into their
//   entries; the desktops get back what they had before (sounds.restore).
// - off before and after: nothing is written.
// Each entry's key is opened without creation; a missing key is skipped. RegistryError passes,
// before the desktops are changed.
void ApplySoundScheme(TSettings &settings, Registry &registry, DesktopSounds &sounds,
                      bool replaceBefore);

// Deletes kCastselFileName from the current folder when it is there; a failure is ignored.
void DeleteCastsel(FileSystem &files);

// An option box's tick when OK is pressed, and the setting it stands for.
struct OptionTick {
    std::int32_t TSettings::*field; // waveplay, replace or random
    bool ticked;
};

// What the settings window's controls hold when OK is pressed.
struct SaveControls {
    std::string name1; // surname box
    std::string name2; // given-name box
    // The up-downs, within the ranges of their settings' rows (core/settings.h).
    int closetimer = SettingFieldOf(&TSettings::closetimer).integerDefault; // display time
    int delaytimer = SettingFieldOf(&TSettings::delaytimer).integerDefault; // delay
    // One per option box ("use voice files", "replace the desktop sounds", "random
    // characters"): the save stores each field as 1 when ticked, 0 when not.
    std::vector<OptionTick> options;

    // Whether the box of field is ticked; false when no box stands for it.
    bool ticked(std::int32_t TSettings::*field) const;
};

// The services the save works with.
struct SaveServices {
    Registry &registry;
    FileSystem &files;
    const ProgramPaths &paths;
    MessageBoxes &messages;
    Shortcuts &shortcuts;
    DesktopSounds &sounds;
};

enum class SaveResult {
    Stopped,  // a name is empty or the copy dialog did not end with OK: nothing changed
    Completed // stored; the window closes
};

// The save of the settings window's OK, in order:
// 1. an empty surname, then an empty given name, is reported (warning box titled title) and
//    stops the save; a text of blanks counts as given;
// 2. with the voice box ticked and a voice file of a character selected for files missing,
//    runVoiceCopy opens the copy dialog modally and returns true when it ended with OK; any other
//    end stops the save; after OK nothing is checked again;
// 3. OfferStartupAtFirstSetup at startupLinkPath (startupregistration.h);
// 4. the controls into settings; the program's key stored (SaveSettings); ApplySoundScheme;
//    DeleteCastsel.
// A registry write that fails raises RegistryError after settings took the controls; the caller
// shows it and keeps the window open.
SaveResult SaveFromWindow(TSettings &settings, const SaveControls &controls,
                          const SaveServices &services, const std::string &title,
                          const std::string &startupLinkPath,
                          const std::function<bool()> &runVoiceCopy);
