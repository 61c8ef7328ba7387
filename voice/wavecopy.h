#pragma once
// Installing the voice files from the game CD-ROM, without a window.
//
// The CD-ROM holds the voice files in the folder "WAVE" at its root, in the same sub-folders as
// the voice folder. A run creates the voice folder and its eight sub-folders, then copies every
// missing file of every character selected for files (the mask's "selected for files" reading),
// character by character in index order, each character's voice file set in its order. A file
// already at its destination (file or folder) is never overwritten and never copied again. A
// failed copy asks Retry/Cancel; Cancel ends the run, keeping what was copied.
//
// In: wavedir and usewave of the settings, the chosen volume's root. Out: folders and files, and
// the source path of each copy as it starts (for the dialog's progress line).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FileSystem;
class MessageBoxes;
struct TSettings;
struct Volume;

// The Retry/Cancel box of a failed copy.
extern const char kCopyFailedText
    []; // "WAVEファイルのコピーに失敗しました。\nCD-ROMは正しくセットされていますか？"

struct WaveCopyContext {
    FileSystem &files;
    MessageBoxes &messages;
    std::string title;                                   // caption of the copy dialog
    std::function<void(const std::string &)> showSource; // called before each copy attempt
};

// The volume the drive box starts on: the first CD-ROM in the listed order, else the volume
// holding currentFolder (an absolute path; the longest root that contains it), else the first
// volume. -1 for an empty list.
int PreselectedVolume(const std::vector<Volume> &volumes, const std::string &currentFolder);

// volumeRoot (ending in "/") + "WAVE" + entry with "/" separators, each name after the root
// matched without regard to ASCII letter case against what the volume holds (a CD may show
// "wave/event/yuk00012.wav"); a name that is not there is kept as written.
std::string SourceOnVolume(const FileSystem &files, const std::string &volumeRoot,
                           std::string_view entry);

// Creates wavedir and then each voice sub-folder, one level each (a folder whose parent is
// missing is not made); existing folders are fine and failures are ignored. Nothing for an
// empty wavedir.
void CreateVoiceFolders(FileSystem &files, const std::string &wavedir);

// Copies one voice file: true at once when destination exists; otherwise announces the source
// through showSource and copies without overwriting; on failure asks kCopyFailedText with Retry
// and Cancel, and tries again on Retry (the source is looked up again: the disc may have been
// inserted). False on Cancel. An empty destination, or a source over the length limit, fails.
bool CopyWaveFile(const WaveCopyContext &context, const std::string &volumeRoot,
                  std::string_view entry, const std::string &destination);

// The whole run; true when every needed file is present or copied, false after a Cancel
// (later characters are not visited).
bool CopyVoiceFiles(const WaveCopyContext &context, const TSettings &settings,
                    const std::string &volumeRoot);
