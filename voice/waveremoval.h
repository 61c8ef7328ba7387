#pragma once
// Removing the installed voice files, without a window.
//
// After the user confirms, the WAVE files ("*.WAV" in any letter case) of the eight voice
// sub-folders and then of the voice folder itself are deleted, read-only ones included, and each
// folder is removed when that left it empty. Folders, files of other types and sub-folders other
// than the eight are kept, and so are the folders holding them. Nothing is reported: a file or
// folder that cannot be deleted simply stays. No setting changes.

#include <string>

class FileSystem;
struct Services;

// The confirmation (a Yes/No question box).
extern const char kUninstallQuestion[]; // "WAVEファイルをアンインストールしますか？"

// Deletes the "*.WAV" files directly in folder (entries that are folders are skipped, whatever
// their names), then removes folder if it is empty. A missing folder is no error.
void DeleteWaveFolder(FileSystem &files, const std::string &folder);

// Asks kUninstallQuestion (title: the asking window's caption) through services.messages; on Yes
// runs DeleteWaveFolder for wavedir + "/" + each voice sub-folder in order, then for wavedir, and
// returns true: the caller then clears its voice box. False (nothing touched) for any other
// answer. An empty wavedir names no folder: nothing is deleted, yet the removal counts as run.
bool UninstallVoices(Services &services, const std::string &title, const std::string &wavedir);
