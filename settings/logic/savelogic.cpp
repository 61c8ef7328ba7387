/*
 * Carries the settings window's OK through in one ordered pass. SaveFromWindow first runs the
 * checks that can stop it, then makes the Startup offer, copies the controls into TSettings,
 * stores them and hands over to ApplySoundScheme. That function works on the same TSettings
 * object, so it sees the replace value just taken from its box and needs the earlier value passed
 * in separately.
 */
#include "settings/logic/savelogic.h"

#include "content/tables.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "platform/desktopsounds.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/registry.h"
#include "settings/logic/startupregistration.h"

#include <algorithm>

const char kCastselFileName[] = "CASTSEL.EXE";

namespace {

const char kNoSurname[] = "名字が入力されていません。";
const char kNoGivenName[] = "名前が入力されていません。";

void WriteSoundEntry(Registry &registry, const char *key, const std::string &path)
{
    if (!registry.openKey(key, false))
        return;
    registry.writeString("", path);
    registry.closeKey();
}

} // namespace

void ApplySoundScheme(TSettings &settings, Registry &registry, DesktopSounds &sounds,
                      bool replaceBefore)
{
    if (settings.replace == 1) {
        settings.systemstart.clear();
        WriteSoundEntry(registry, kStartSoundKey, settings.systemstart);
        // Guards the index into CharacterRows: a right of -1 or kCharacterCount takes the empty
        // path and so an empty exit entry.
        const bool validRight = settings.right >= 0 && settings.right < kCharacterCount;
        settings.systemexit =
            validRight ? VoicePath(settings.wavedir, CharacterRows[settings.right].exitVoices[0])
                             .value_or("")
                       : std::string();
        WriteSoundEntry(registry, kExitSoundKey, settings.systemexit);
        sounds.replace(settings.systemexit);
    } else if (replaceBefore) {
        if (!settings.systemstart.empty())
            WriteSoundEntry(registry, kStartSoundKey, settings.systemstart);
        if (!settings.systemexit.empty())
            WriteSoundEntry(registry, kExitSoundKey, settings.systemexit);
        sounds.restore();
    }
}

// Boxes are matched by comparing member pointers. If a field were listed twice, the first entry
// would decide here, while the save's loop would keep the last.
bool SaveControls::ticked(std::int32_t TSettings::*field) const
{
    const auto option = std::find_if(options.begin(), options.end(),
                                     [field](const OptionTick &o) { return o.field == field; });
    return option != options.end() && option->ticked;
}

void DeleteCastsel(FileSystem &files)
{
    if (files.exists(kCastselFileName))
        files.removeFile(kCastselFileName);
}

SaveResult SaveFromWindow(TSettings &settings, const SaveControls &controls,
                          const SaveServices &services, const std::string &title,
                          const std::string &startupLinkPath,
                          const std::function<bool()> &runVoiceCopy)
{
    // Read before the loop below overwrites settings.replace. With replace 1 and the box now
    // unticked, this stays true while replace becomes 0, which is what selects the restoring
    // branch.
    const bool replaceBefore = settings.replace == 1;

    // The surname is tested first and the first empty name returns, so two empty names give one
    // box only.
    for (const auto &[name, message] :
         {std::pair{&controls.name1, kNoSurname}, std::pair{&controls.name2, kNoGivenName}}) {
        if (name->empty()) {
            services.messages.show(title, message, MsgButtons::Ok, MsgIcon::Warning);
            return SaveResult::Stopped;
        }
    }

    // Evaluated left to right: files are searched only when the box is ticked, and the dialog
    // opens only when a character index (0 or more) comes back.
    if (controls.ticked(&TSettings::waveplay) &&
        FirstMissingVoiceCharacter(services.files, settings) >= 0 && !runVoiceCopy())
        return SaveResult::Stopped;

    // Must precede SaveSettings: IsFirstSetup takes a stored "right" as the sign of an earlier
    // save.
    OfferStartupAtFirstSetup(startupLinkPath, title, services.registry, services.messages,
                             services.shortcuts, services.paths);

    settings.closetimer = controls.closetimer;
    settings.delaytimer = controls.delaytimer;
    for (const OptionTick &option : controls.options)
        settings.*option.field = option.ticked ? 1 : 0;
    settings.name1 = controls.name1;
    settings.name2 = controls.name2;

    // Stored before the sound scheme is touched, so a RegistryError here leaves the sound entries
    // and the desktops as they were.
    SaveSettings(settings, services.registry);
    ApplySoundScheme(settings, services.registry, services.sounds, replaceBefore);
    DeleteCastsel(services.files);
    return SaveResult::Completed;
}
