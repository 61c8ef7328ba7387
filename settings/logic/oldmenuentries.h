#pragma once
// The settings window's clean-up at every load: the menu entries that earlier versions of the
// program put into a folder of their own in the Programs menu are removed.
//
// In: the shell folders and the file service. Out: the two entries and their folder deleted.

class FileSystem;
class ShellFolders;

// The program's old folder in the Programs menu and the two entries removed from it: folder and
// file names (UTF-8), never paths.
extern const char kOldMenuFolder[];
extern const char kOldReadmeEntry[];
extern const char kOldSettingsEntry[];

// Deletes the two old entries from the old folder of the Programs menu (the all-users folder when
// there is one, else the user's), then removes that folder, which stays when it holds anything
// else. Nothing happens without a Programs folder; failures are ignored.
void RemoveOldMenuEntries(const ShellFolders &folders, FileSystem &files);
