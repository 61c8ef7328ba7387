#pragma once
// The program's registration in the desktop's Startup (autostart) folder, without a window.
//
// The registration is the entry kStartupEntryName in the Startup folder, starting the running
// program with kStartupArguments. Every user's login would start an entry in the all-users
// folder, so it is used only for a program that no one but the administrator may change (see
// ProgramFolderAccess) and when the user may write there; otherwise the user's own folder
// serves, the administrator's too. The
// program counts as registered exactly when the desktops will start an entry of that name from
// that folder on (Shortcuts::startsAtLogin): an entry there that the desktop's own autostart
// settings switched off is no registration, and neither is a folder of that name, while an
// all-users entry under a user's folder with nothing of that name is one. Without a Startup folder
// the path is empty: there is nowhere to register, so the save makes no offer and the menu item
// stays disabled.
//
// The settings window looks the registration up at load (FindStartupState), its menu item toggles
// it (ToggleStartup) and the first save offers it (OfferStartupAtFirstSetup); both ask the user
// first, in a Yes/No warning box.

#include <optional>
#include <string>

class MessageBoxes;
class ProgramPaths;
class Registry;
class ShellFolders;
class Shortcuts;

// The autostart entry's file name in the Startup folder (a name, not a path, in UTF-8): the
// application title with the desktop entries' extension, the same for every user.
extern const char kStartupEntryName[];
// The arguments the Startup entry starts the program with: the one that selects counter mode.
extern const char kStartupArguments[];

// startupFolder + "/" + kStartupEntryName; empty when there is no Startup folder.
std::string StartupLinkPath(const std::optional<std::string> &startupFolder);

// Where the Startup registration is, as the settings window finds it at load.
struct StartupState {
    bool folderFound = false; // a Startup folder exists (the all-users one when it may serve,
                              // else the user's)
    std::string linkPath;     // the registration's path in it; empty without a folder
    bool registered = false;  // the desktops will start an entry of linkPath's name
};
StartupState FindStartupState(const ShellFolders &folders, const Shortcuts &shortcuts,
                              const ProgramPaths &paths);

// True when the settings were never saved with OK (the program's key holds no "right") and the
// sibling launch counter does not integrate this program. Opens no key with creation.
bool IsFirstSetup(Registry &registry);

// The menu item's toggle at linkPath (not empty), looked at anew: registered, it asks
// "ｽﾀｰﾄｱｯﾌﾟの登録を取り消します。\nよろしいですか？" and on Yes removes the registration
// (Shortcuts::removeShortcut: the entry deleted, or switched off where deleting it would uncover
// an all-users entry); otherwise it asks "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？" and on Yes
// writes the entry (over one switched off). The boxes are titled title. Returns whether the
// program is registered afterwards as the menu item's tick shows it (a failed removal or write is
// not reported); nothing when the user answered No.
std::optional<bool> ToggleStartup(const std::string &linkPath, const std::string &title,
                                  MessageBoxes &messages, Shortcuts &shortcuts,
                                  const ProgramPaths &paths);

// The save's offer: at the first setup, when linkPath is not empty and the program is not
// registered there, asks "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？" (titled title) and on Yes
// writes the entry (a failure is not reported).
void OfferStartupAtFirstSetup(const std::string &linkPath, const std::string &title,
                              Registry &registry, MessageBoxes &messages, Shortcuts &shortcuts,
                              const ProgramPaths &paths);
