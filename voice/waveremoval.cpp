/*
 * Asks for confirmation, then empties and removes the voice sub-folders and finally the voice
 * folder, choosing files by their extension alone.
 */
#include "voice/waveremoval.h"

#include "content/tables.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/services.h"

const char kUninstallQuestion[] = "WAVEファイルをアンインストールしますか？";

namespace {

// The pattern "*.WAV": the name ends in ".wav" in any ASCII letter case.
bool isWaveName(const std::string &name)
{
    static const char suffix[] = ".wav";
    // sizeof counts the terminating zero, so n is 4.
    const std::size_t n = sizeof suffix - 1;
    // Shorter names must leave here, or the unsigned subtraction below would wrap around; for
    // "a.wav" it starts at index 1.
    if (name.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = name[name.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

} // namespace

void DeleteWaveFolder(FileSystem &files, const std::string &folder)
{
    for (const std::string &name : files.listDirectory(folder)) {
        const std::string path = folder + "/" + name;
        if (isWaveName(name) && !files.isDirectory(path))
            files.removeFile(path);
    }
    // Called without checking what is left, so kept files depend on removeDirectory refusing a
    // folder that is not empty.
    files.removeDirectory(folder);
}

bool UninstallVoices(Services &services, const std::string &title, const std::string &wavedir)
{
    if (services.messages->show(title, kUninstallQuestion, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return false;
    if (wavedir.empty())
        return true;
    for (std::string_view name : VoiceFolders)
        DeleteWaveFolder(*services.files, wavedir + "/" + std::string(name));
    // Comes after the sub-folders, since any that remain keep wavedir from being empty.
    DeleteWaveFolder(*services.files, wavedir);
    return true;
}
