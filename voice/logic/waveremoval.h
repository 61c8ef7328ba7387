#pragma once
// Removing the installed voice files, without a window.
//
// After the user confirms, the voice files (regular files named, in any letter case, like a file
// of the voice tables) of the eight voice sub-folders and then of the voice folder itself are
// deleted, read-only ones included, and each folder is removed when that left it empty. Folders,
// other files (the user's own ".wav" files too) and sub-folders other than the eight are kept,
// and so are the folders holding them. Nothing outside the voice folder is ever touched: a voice
// folder or sub-folder that is a symbolic link is not entered, and a link inside is neither
// followed nor deleted. Nothing is reported: a file or folder that cannot be deleted simply
// stays. No setting changes.

#include <string>
#include <string_view>

class FileSystem;
class MessageBoxes;

// The text of the confirmation, a Yes/No question box asked before anything is deleted (UTF-8,
// shown as it stands).
extern const char kUninstallQuestion[];

// Deletes the voice files directly in wavedir + "/" + subfolder (subfolder empty: in wavedir
// itself), then removes that folder if it is empty. A missing folder is no error.
void DeleteWaveFolder(FileSystem &files, const std::string &wavedir, std::string_view subfolder);

// Asks kUninstallQuestion (title: the asking window's caption) through messages; on Yes
// runs DeleteWaveFolder for each voice sub-folder in order, then for wavedir itself, and returns
// true: the caller then clears its voice box. False (nothing touched) for any other answer. An
// empty wavedir names no folder: nothing is deleted, yet the removal counts as run.
bool UninstallVoices(MessageBoxes &messages, FileSystem &files, const std::string &title,
                     const std::string &wavedir);
