/*
 * Asks for confirmation, then clears the voice folder from the sub-folders up, with
 * removeFilesInFolder working on one folder per call and IsVoiceFileName deciding by name which
 * files go.
 */
#include "voice/logic/waveremoval.h"

#include "content/tables.h"
#include "core/voicefiles.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"

const char kUninstallQuestion[] = "WAVEファイルをアンインストールしますか？";

void DeleteWaveFolder(FileSystem &files, const std::string &wavedir, std::string_view subfolder)
{
    files.removeFilesInFolder(wavedir, std::string(subfolder),
                              [](const std::string &name) { return IsVoiceFileName(name); });
}

bool UninstallVoices(MessageBoxes &messages, FileSystem &files, const std::string &title,
                     const std::string &wavedir)
{
    if (messages.show(title, kUninstallQuestion, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return false;
    if (wavedir.empty())
        return true;
    for (std::string_view name : VoiceFolders)
        DeleteWaveFolder(files, wavedir, name);
    // Last, because wavedir can only become empty once its sub-folders are gone.
    DeleteWaveFolder(files, wavedir, "");
    return true;
}
