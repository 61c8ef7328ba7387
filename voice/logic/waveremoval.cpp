#include "voice/logic/waveremoval.h"

#include "content/tables.h"
#include "core/voicefiles.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/services.h"

const char kUninstallQuestion[] = "WAVEファイルをアンインストールしますか？";

void DeleteWaveFolder(FileSystem &files, const std::string &wavedir, std::string_view subfolder)
{
    files.removeFilesInFolder(wavedir, std::string(subfolder),
                              [](const std::string &name) { return IsVoiceFileName(name); });
}

bool UninstallVoices(Services &services, const std::string &title, const std::string &wavedir)
{
    if (services.messages->show(title, kUninstallQuestion, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgResult::Yes)
        return false;
    if (wavedir.empty())
        return true;
    for (std::string_view name : VoiceFolders)
        DeleteWaveFolder(*services.files, wavedir, name);
    DeleteWaveFolder(*services.files, wavedir, "");
    return true;
}
