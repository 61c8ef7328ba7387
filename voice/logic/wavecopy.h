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
// The files on the disc were put there by someone else: a voice file is copied only when it is a
// regular file on the chosen volume (a symbolic link out of the volume, a named pipe or a device
// is a failed copy), of at most kMaxVoiceFileBytes, starting with a RIFF/WAVE header. The copy
// appears at its destination only whole, with the source's permissions and times. Before
// anything is written the run checks that the voice folder's file system has room for every
// file it is going to copy; too little is a failed copy as well.
//
// The copies of a run reach the disk together: each is written under a temporary name, and when
// the run ends (finished, cancelled or after a Cancel) one flush puts everything copied on the
// disk and only then gives the files their names. A run reported finished is on the disk; a
// flush that fails is a failed copy (Retry copies what is still missing and flushes again).
//
// In: wavedir and usewave of the settings, the chosen volume's root. Out: folders and files, and
// the source path of each copy as it starts (for the dialog's progress line).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CopyBatch;
class FileSystem;
class MessageBoxes;
struct TSettings;
struct Volume;

// The text of the Retry/Cancel box of a failed copy (UTF-8, two lines): it asks whether the
// disc is in its drive.
extern const char kCopyFailedText[];

// Largest voice file taken from a disc, in bytes (the game's voices are 16 to 110 KB).
constexpr std::uint64_t kMaxVoiceFileBytes = 8 * 1024 * 1024;

struct WaveCopyContext {
    FileSystem &files;
    MessageBoxes &messages;
    std::string title;                                   // caption of the copy dialog
    std::function<void(const std::string &)> showSource; // called before each copy attempt
    // Asked before each voice file of the run; true ends the run there, as a Cancel, keeping
    // the files copied so far. Empty: the run is never cancelled so.
    std::function<bool()> cancelled;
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

// Copies one voice file into batch (named and flushed by its place()): true at once when
// destination exists or batch holds it; otherwise announces the source through showSource and
// copies without overwriting; on failure asks kCopyFailedText with Retry and Cancel, and tries
// again on Retry (the source is looked up again: the disc may have been inserted). False on
// Cancel. An empty destination, a source over the length limit and a source that is not a voice
// file from the volume (see above) fail.
bool CopyWaveFile(const WaveCopyContext &context, CopyBatch &batch, const std::string &volumeRoot,
                  std::string_view entry, const std::string &destination);

// Bytes the run would write to the voice folder: the sizes of the distinct voice files missing
// there that the volume holds as regular files of at most kMaxVoiceFileBytes, each rounded up to
// whole 4 KiB blocks.
std::uint64_t BytesToCopy(const FileSystem &files, const TSettings &settings,
                          const std::string &volumeRoot);

// The whole run; true when every needed file is present or copied and on the disk, false after
// a Cancel or when cancelled (later characters are not visited; after a Cancel of the
// free-space check nothing at all).
bool CopyVoiceFiles(const WaveCopyContext &context, const TSettings &settings,
                    const std::string &volumeRoot);
