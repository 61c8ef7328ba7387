/*
 * Clears out an old program menu folder and looks up the Startup entry for the settings window.
 * Both tasks prefer the all-users folder and fall back to the user's; with neither, the removal
 * does nothing and the lookup returns the default state.
 */
#include "settings/mainlogic.h"

#include "platform/filesystem.h"
#include "platform/shellfolders.h"
#include "settings/savelogic.h"

#include <optional>

const char kHomePageAddress[] = "https://www.vanto.example.jp/";
const char kOldMenuFolder[] = "VANTO すずらん起動カウンター";
const char kOldReadmeEntry[] = "README.desktop";
const char kOldSettingsEntry[] = "すずらん起動カウンターの設定.desktop";

namespace {

// The all-users folder when there is one, else the user's.
std::optional<std::string> FolderOf(const ShellFolders &folders, ShellFolder common,
                                    ShellFolder user)
{
    std::optional<std::string> folder = folders.path(common);
    // Only one folder is ever chosen, so when the all-users one exists, entries in the user's own
    // are not looked at.
    return folder ? folder : folders.path(user);
}

} // namespace

void RemoveOldMenuEntries(const ShellFolders &folders, FileSystem &files)
{
    const std::optional<std::string> programs =
        FolderOf(folders, ShellFolder::CommonPrograms, ShellFolder::Programs);
    if (!programs)
        return;
    const std::string old = *programs + "/" + kOldMenuFolder;
    // The entries go before their folder, since an ordinary directory removal needs it empty. No
    // result is checked here.
    files.removeFile(old + "/" + kOldReadmeEntry);
    files.removeFile(old + "/" + kOldSettingsEntry);
    files.removeDirectory(old);
}

StartupState FindStartupState(const ShellFolders &folders, const FileSystem &files)
{
    StartupState state;
    const std::optional<std::string> startup =
        FolderOf(folders, ShellFolder::CommonStartup, ShellFolder::Startup);
    if (!startup)
        return state;
    state.folderFound = true;
    state.linkPath = StartupLinkPath(startup);
    // Both tests are needed: existence alone would take a folder of that name for the entry.
    state.registered = files.exists(state.linkPath) && !files.isDirectory(state.linkPath);
    return state;
}
