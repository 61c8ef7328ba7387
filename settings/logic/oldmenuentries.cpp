/*
 * Clears two fixed entries and their folder from the Programs menu, building each path from the
 * folder found and ignoring the outcome of each removal.
 */
#include "settings/logic/oldmenuentries.h"

#include "platform/filesystem.h"
#include "platform/shellfolders.h"

const char kOldMenuFolder[] = "VANTO すずらん起動カウンター";
const char kOldReadmeEntry[] = "README.desktop";
const char kOldSettingsEntry[] = "すずらん起動カウンターの設定.desktop";

void RemoveOldMenuEntries(const ShellFolders &folders, FileSystem &files)
{
    const std::optional<std::string> programs =
        AllUsersOrUserFolder(folders, ShellFolder::CommonPrograms, ShellFolder::Programs);
    if (!programs)
        return;
    const std::string old = *programs + "/" + kOldMenuFolder;
    files.removeFile(old + "/" + kOldReadmeEntry);
    files.removeFile(old + "/" + kOldSettingsEntry);
    // The entries must go first: a folder still holding something stays.
    files.removeDirectory(old);
}
