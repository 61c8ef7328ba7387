/*
 * Copies the voice files of the selected characters from a chosen volume into the voice folder.
 * CopyVoiceFiles runs the stages in order: free-space check, folder creation, then one CopyBatch
 * per pass that CopyMissing fills and place() completes. The space estimate and the copy walk the
 * same selection and find their sources through SourceOnVolume, so both look at the same files. A
 * failure in the check, in a single copy or in place() leads to the same Retry/Cancel question,
 * and Retry repeats only that stage.
 */
#include "voice/logic/wavecopy.h"

#include "content/tables.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/voicefiles.h"
#include "platform/drives.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"

#include <memory>
#include <optional>
#include <set>

const char kCopyFailedText[] =
    "WAVEファイルのコピーに失敗しました。\nCD-ROMは正しくセットされていますか？";

namespace {

// The entry of folder called name, the exact spelling first, else the first other spelling in
// byte order; name itself when the folder holds neither.
std::string FindName(const FileSystem &files, const std::string &folder, std::string_view name)
{
    const std::string exact(name);
    // Testing the exact spelling first avoids listing the folder in the common case.
    if (files.exists(folder + "/" + exact))
        return exact;
    std::string found;
    for (const std::string &candidate : files.listDirectory(folder)) {
        // Keeping the smallest match makes the choice independent of the order in which the folder
        // is listed.
        if (EqualIgnoringAsciiCase(candidate, name) && (found.empty() || candidate < found))
            found = candidate;
    }
    return found.empty() ? exact : found;
}

// A RIFF/WAVE header: "RIFF" at offset 0 and "WAVE" at offset 8.
constexpr std::size_t kHeaderBytes = 12;

bool HasWaveHeader(const std::string &head)
{
    // The size test must come first: compare() throws when its start offset lies beyond the end of
    // the string.
    return head.size() >= kHeaderBytes && head.compare(0, 4, "RIFF") == 0 &&
           head.compare(8, 4, "WAVE") == 0;
}

// The nearest folder that exists at path or above it ("." above a relative path); "" when none
// does.
std::string ExistingFolderAt(const FileSystem &files, std::string path)
{
    // A path that is its own parent is the top; clearing it there ends the loop.
    while (!path.empty() && !files.isDirectory(path)) {
        std::string parent = ParentFolder(path);
        path = parent == path ? std::string() : std::move(parent);
    }
    return path;
}

// Asks kCopyFailedText with Retry and Cancel; true for Retry.
bool AskRetry(const WaveCopyContext &context)
{
    return context.messages.show(context.title, kCopyFailedText, MsgButtons::RetryCancel,
                                 MsgIcon::Warning) == MsgResult::Retry;
}

// True when the voice folder's file system can take every file the run is going to copy (or
// its free space cannot be told); else asks Retry/Cancel and checks again on Retry. False on
// Cancel.
bool EnoughSpace(const WaveCopyContext &context, const TSettings &settings,
                 const std::string &volumeRoot)
{
    for (;;) {
        // The voice folder may not exist yet, since folders are created only after this check, so
        // the nearest existing folder above it is measured.
        const std::string folder = ExistingFolderAt(context.files, settings.wavedir);
        const std::optional<std::uint64_t> free =
            folder.empty() ? std::nullopt : context.files.freeSpace(folder);
        // Both sides are worked out again after each Retry, as space may have been freed or a disc
        // inserted. Files not found on the volume add nothing to the need, so a missing disc shows
        // up later, in CopyWaveFile.
        if (!free || *free >= BytesToCopy(context.files, settings, volumeRoot))
            return true;
        if (!AskRetry(context))
            return false;
    }
}

void CreateOneLevel(FileSystem &files, const std::string &folder)
{
    if (files.isDirectory(ParentFolder(folder)))
        files.makeDirectories(folder);
}

} // namespace

int PreselectedVolume(const std::vector<Volume> &volumes, const std::string &currentFolder)
{
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        if (volumes[i].cdrom)
            return static_cast<int>(i);
    }
    // With the added slash, "/mnt/d" lies under the root "/mnt/d/", while "/mnt/data" does not.
    const std::string folder = currentFolder + "/";
    int best = volumes.empty() ? -1 : 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const std::string &root = volumes[i].root;
        if (root.size() > bestLength && StartsWith(folder, root)) {
            best = static_cast<int>(i);
            bestLength = root.size();
        }
    }
    return best;
}

std::string SourceOnVolume(const FileSystem &files, const std::string &volumeRoot,
                           std::string_view entry)
{
    std::string path = WithoutTrailingSlashes(volumeRoot);
    std::string_view rest = entry;
    std::string_view name = "WAVE";
    // Each pass appends the name found by the previous one, starting with "WAVE": "\EVENT\A.WAV"
    // gives WAVE, then EVENT, then A.WAV. Runs of backslashes and a trailing one are skipped, so
    // no empty name is looked up.
    for (;;) {
        path += (path == "/" ? "" : "/") + FindName(files, path, name);
        const std::size_t start = rest.find_first_not_of('\\');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::size_t end = rest.find('\\');
        name = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return path;
}

void CreateVoiceFolders(FileSystem &files, const std::string &wavedir)
{
    if (wavedir.empty())
        return;
    CreateOneLevel(files, wavedir);
    for (std::string_view name : VoiceFolders)
        CreateOneLevel(files, wavedir + "/" + std::string(name));
}

bool CopyWaveFile(const WaveCopyContext &context, CopyBatch &batch, const std::string &volumeRoot,
                  std::string_view entry, const std::string &destination)
{
    // Files in the batch get their names only at place(), so exists() alone would miss one already
    // copied in this run for another character.
    if (!destination.empty() && (context.files.exists(destination) || batch.holds(destination)))
        return true;
    OutsideFileRules rules;
    rules.within = volumeRoot;
    rules.maxBytes = kMaxVoiceFileBytes;
    rules.headBytes = kHeaderBytes;
    rules.acceptHead = HasWaveHeader;
    for (;;) {
        const std::string source = SourceOnVolume(context.files, volumeRoot, entry);
        context.showSource(source);
        if (!destination.empty() && VoicePathFits(source) && batch.add(source, destination, rules))
            return true;
        if (!AskRetry(context))
            return false;
    }
}

std::uint64_t BytesToCopy(const FileSystem &files, const TSettings &settings,
                          const std::string &volumeRoot)
{
    constexpr std::uint64_t block = 4096;
    std::set<std::string> counted;
    std::uint64_t total = 0;
    VisitSelectedVoiceFiles(settings.usewave, [&](int, std::string_view entry) {
        const std::optional<std::string> destination = VoicePath(settings.wavedir, entry);
        // The set does here what batch.holds() does in the copy: a file shared by several
        // characters counts once.
        if (!destination || !counted.insert(*destination).second || files.exists(*destination))
            return true;
        const std::optional<std::uint64_t> size =
            files.regularFileSize(SourceOnVolume(files, volumeRoot, entry));
        // Rounds up to whole blocks: 5000 bytes count as 8192, 4096 stay 4096 and 0 stay 0.
        if (size && *size <= kMaxVoiceFileBytes)
            total += (*size + block - 1) / block * block;
        return true;
    });
    return total;
}

namespace {

// Copies every missing voice file of the selected characters into batch; false after a Cancel
// or when cancelled.
bool CopyMissing(const WaveCopyContext &context, CopyBatch &batch, const TSettings &settings,
                 const std::string &volumeRoot)
{
    // A callback returning false stops the visit; a negative result means that it ran to the end.
    return VisitSelectedVoiceFiles(settings.usewave, [&](int, std::string_view entry) {
               if (context.cancelled && context.cancelled())
                   return false;
               // An entry without a valid path becomes an empty destination, which CopyWaveFile
               // treats as a failed copy.
               const std::string destination = VoicePath(settings.wavedir, entry).value_or("");
               return CopyWaveFile(context, batch, volumeRoot, entry, destination);
           }) < 0;
}

} // namespace

bool CopyVoiceFiles(const WaveCopyContext &context, const TSettings &settings,
                    const std::string &volumeRoot)
{
    // Must precede the folder creation, so that a Cancel here leaves the disk unchanged.
    if (!EnoughSpace(context, settings, volumeRoot))
        return false;
    CreateVoiceFolders(context.files, settings.wavedir);
    for (;;) {
        // Each pass needs a fresh batch. After a failed place(), files that did reach their
        // destination are skipped and the others are copied again.
        const std::unique_ptr<CopyBatch> batch = context.files.beginCopies();
        const bool complete = CopyMissing(context, *batch, settings, volumeRoot);
        // Called even after a Cancel, because the files copied until then are kept only once they
        // are placed.
        const bool placed = batch->place();
        // A cancelled run ends here without another question, even if place() failed too.
        if (!complete || placed)
            return complete && placed;
        if (!AskRetry(context))
            return false;
    }
}
