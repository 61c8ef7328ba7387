#pragma once
// The settings window's save and its system integration, without a window.
//
// OK in the settings window runs SaveFromWindow: the name checks, the voice files needed (the
// copy dialog offered when one is missing), the Startup registration offer at the first save,
// the controls taken into TSettings, the program's key stored, the desktop sound scheme adjusted
// to the sound replacement, "CASTSEL.EXE" removed from the current folder. The pieces are public
// for the menu commands that share them (the Startup toggle uses StartupLinkPath and the
// shortcut service with kStartupArguments).
//
// The Startup registration lives in the Startup folder as kStartupEntryName. The program counts as
// registered exactly when a file exists at StartupLinkPath. When no Startup folder was found the
// path is empty: there is nowhere to register, so the save makes no offer (and the menu item
// stays disabled).

#include "core/settings.h"

#include <functional>
#include <optional>
#include <string>

class FileSystem;
class Registry;
struct Services;
struct TSettings;

// The autostart entry's file name in the Startup folder.
extern const char kStartupEntryName[]; // "すずらん起動カウンター.desktop"
// The arguments the Startup entry starts the program with: counter mode.
extern const char kStartupArguments[]; // "/C"
// Deleted from the current folder by every completed save.
extern const char kCastselFileName[]; // "CASTSEL.EXE"

// startupFolder + "/" + kStartupEntryName; empty when there is no Startup folder.
std::string StartupLinkPath(const std::optional<std::string> &startupFolder);

// True when the settings were never saved with OK (the program's key holds no "right") and the
// sibling launch counter does not integrate this program. Opens no key with creation.
bool IsFirstSetup(Registry &registry);

// The desktop sound-scheme entries after a save, with settings.replace as just taken from the
// sound-replacement box and replaceBefore whether it was 1 when the window opened:
// - replacement on: systemstart becomes "" and the start-up entry silent; systemexit becomes the
//   right character's first exit voice in wavedir ("" when that path cannot be composed) and the
//   exit entry names it. This runs at every save while replacement is on.
// - switched off: the saved systemstart and systemexit, where not empty, go back into their
//   entries.
// - off before and after: nothing is written.
// Each entry's key is opened without creation; a missing key is skipped. RegistryError passes.
void ApplySoundScheme(TSettings &settings, Registry &registry, bool replaceBefore);

// Deletes kCastselFileName from the current folder when it is there; a failure is ignored.
void DeleteCastsel(FileSystem &files);

// What the settings window's controls hold when OK is pressed.
struct SaveControls {
    std::string name1;     // surname box
    std::string name2;     // given-name box
    // The up-downs, within the ranges of their settings' rows (core/settings.h).
    int closetimer = SettingFieldOf(&TSettings::closetimer).integerDefault; // display time
    int delaytimer = SettingFieldOf(&TSettings::delaytimer).integerDefault; // delay
    bool waveplay = false; // "use voice files" box
    bool replace = false;  // "replace the desktop sounds" box
    bool random = false;   // "random characters" box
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
// 3. at the first setup, when startupLinkPath is not empty and nothing exists there, asks
//    "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？" and on Yes writes the Startup entry starting
//    the running program with kStartupArguments (a failure is not reported);
// 4. the controls into settings; the program's key stored (SaveSettings); ApplySoundScheme;
//    DeleteCastsel.
// Services used: registry, files, paths, messages, shortcuts. A registry write that fails raises
// RegistryError after settings took the controls; the caller shows it and keeps the window open.
SaveResult SaveFromWindow(TSettings &settings, const SaveControls &controls, Services &services,
                          const std::string &title, const std::string &startupLinkPath,
                          const std::function<bool()> &runVoiceCopy);
