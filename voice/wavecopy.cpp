/*
 * Copies the voice files of the selected characters from a chosen volume into the voice folder.
 * CopyVoiceFiles drives the run: it creates the folders first, then hands each entry and its
 * destination to CopyWaveFile, which loops until the copy succeeds or the user cancels. Each
 * attempt rebuilds the source path through SourceOnVolume, one name at a time, with findName
 * settling the spelling. Nothing is remembered between runs; a later run skips whatever it finds
 * at a destination.
 */
#include "voice/wavecopy.h"

#include "content/tables.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "core/voicemask.h"
#include "platform/drives.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"

const char kCopyFailedText[] =
    "WAVEファイルのコピーに失敗しました。\nCD-ROMは正しくセットされていますか？";

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The entry of folder called name, the exact spelling first, else the first other spelling in
// byte order; name itself when the folder holds neither.
std::string findName(const FileSystem &files, const std::string &folder, std::string_view name)
{
    const std::string exact(name);
    if (files.exists(folder + "/" + exact))
        return exact;
    std::string found;
    for (const std::string &candidate : files.listDirectory(folder)) {
        // Keeping the smallest match makes the result independent of the listing order: of "wave"
        // and "Wave", "Wave" wins because 'W' sorts before 'w'.
        if (sameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
            found = candidate;
    }
    return found.empty() ? exact : found;
}

void createOneLevel(FileSystem &files, const std::string &folder)
{
    const std::size_t slash = folder.find_last_of('/');
    // "voice" gives ".", "/voice" gives "/" and "/home/voice" gives "/home".
    const std::string parent =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
    if (files.isDirectory(parent))
        files.makeDirectories(folder);
}

} // namespace

int PreselectedVolume(const std::vector<Volume> &volumes, const std::string &currentFolder)
{
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        if (volumes[i].cdrom)
            return static_cast<int>(i);
    }
    // The added slash lets a root such as "/media/cd/" match when currentFolder is "/media/cd"
    // itself.
    const std::string folder = currentFolder + "/";
    int best = volumes.empty() ? -1 : 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const std::string &root = volumes[i].root;
        // Strictly longer, so the first of two equal roots wins; with no match, best stays at the
        // first volume.
        if (root.size() > bestLength && folder.compare(0, root.size(), root) == 0) {
            best = static_cast<int>(i);
            bestLength = root.size();
        }
    }
    return best;
}

std::string SourceOnVolume(const FileSystem &files, const std::string &volumeRoot,
                           std::string_view entry)
{
    std::string path = volumeRoot;
    // The loop below adds its own separators, so trailing slashes go; a lone "/" stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string_view rest = entry;
    std::string_view name = "WAVE";
    for (;;) {
        // Each name is looked up in the path resolved so far. With root "/media/cd/", the entry
        // "\event\yuk00012.wav" adds "WAVE", then "event", then "yuk00012.wav", each in the
        // spelling found there.
        path += (path == "/" ? "" : "/") + findName(files, path, name);
        const std::size_t start = rest.find_first_not_of('\\');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::size_t end = rest.find('\\');
        name = rest.substr(0, end);
        // After the last name rest becomes empty, which ends the loop on the next pass.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return path;
}

void CreateVoiceFolders(FileSystem &files, const std::string &wavedir)
{
    if (wavedir.empty())
        return;
    // Must come first: createOneLevel skips the sub-folders while wavedir does not exist.
    createOneLevel(files, wavedir);
    for (std::string_view name : VoiceFolders)
        createOneLevel(files, wavedir + "/" + std::string(name));
}

bool CopyWaveFile(const WaveCopyContext &context, const std::string &volumeRoot,
                  std::string_view entry, const std::string &destination)
{
    if (!destination.empty() && context.files.exists(destination))
        return true;
    for (;;) {
        const std::string source = SourceOnVolume(context.files, volumeRoot, entry);
        context.showSource(source);
        // An empty destination fails before anything is copied, and does so again on every Retry,
        // so only Cancel leaves the loop.
        if (!destination.empty() && VoicePathFits(source) &&
            context.files.copyFile(source, destination, true))
            return true;
        if (context.messages.show(context.title, kCopyFailedText, MsgButtons::RetryCancel,
                                  MsgIcon::Warning) != MsgResult::Retry)
            return false;
    }
}

bool CopyVoiceFiles(const WaveCopyContext &context, const TSettings &settings,
                    const std::string &volumeRoot)
{
    CreateVoiceFolders(context.files, settings.wavedir);
    for (int i = 0; i < kCharacterCount; ++i) {
        if (!SelectedForFiles(settings.usewave, i))
            continue;
        for (std::string_view entry : VoiceFileSet(i)) {
            // An entry without a valid path becomes an empty destination, which CopyWaveFile
            // reports to the user as a failed copy.
            const std::string destination = VoicePath(settings.wavedir, entry).value_or("");
            if (!CopyWaveFile(context, volumeRoot, entry, destination))
                return false;
        }
    }
    return true;
}
