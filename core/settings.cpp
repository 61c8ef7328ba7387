/*
 * Carries the settings between the record and the registry by walking one field table, so load,
 * correction, write-back and save agree on names and order. The counter's load resets, reads, then
 * validates. The settings window's load only reads over the record it is given, so a value absent
 * from the key keeps what the record held. The sibling queries use a separate key and touch no
 * record.
 */
#include "core/settings.h"

#include "core/history.h"
#include "platform/registry.h"

const char kProgramKey[] = "\\Software\\Vanto\\MEL2-COUNTER";
const char kSiblingKey[] = "\\Software\\Vanto\\RUNTALLY";
const char kStartSoundKey[] = "\\AppEvents\\Schemes\\Apps\\.Default\\SystemStart\\.Current";
const char kExitSoundKey[] = "\\AppEvents\\Schemes\\Apps\\.Default\\SystemExit\\.Current";

namespace {

using T = SettingField::Type;
using S = SettingField::Save;

} // namespace

TSettings::TSettings()
{
    // Each row sets one of its two member pointers and leaves the other null, so the type is
    // tested before either is followed.
    for (const SettingField &f : kSettingFields) {
        if (f.type == T::Integer)
            this->*f.integer = f.integerDefault;
        else
            this->*f.text = f.textDefault;
    }
}

void ResetSettings(TSettings &s, const std::string &programFolder)
{
    s = TSettings{};
    s.wavedir = programFolder + "WAVE";
}

void ReadSettings(TSettings &s, const Registry &reg, SettingsReader reader)
{
    const bool window = reader == SettingsReader::SettingsWindow;
    for (const SettingField &f : kSettingFields) {
        if (!f.counterReads && !window)
            continue;
        // A missing wavedir is derived from instdir: "/opt/v" gives "/opt/v/WAVE". With neither
        // value stored, the record's folder stays. The counter skips this branch and keeps the
        // folder set by the reset.
        if (f.text == &TSettings::wavedir && window && !reg.valueExists("wavedir")) {
            if (reg.valueExists("instdir"))
                s.wavedir = reg.readString("instdir") + "/WAVE";
            continue;
        }
        if (!reg.valueExists(f.name))
            continue;
        if (f.type == T::Integer)
            s.*f.integer = reg.readInteger(f.name);
        else
            s.*f.text = reg.readString(f.name);
    }
}

void ValidateSettings(TSettings &s)
{
    for (const SettingField &f : kSettingFields) {
        if (!f.range)
            continue;
        // Only integer rows carry a range, so the integer pointer is not null here.
        std::int32_t &v = s.*f.integer;
        // Both bounds are allowed values. A stored closetimer of 12 becomes 5, its default, while
        // a left of -1 becomes 0 although its default is 1.
        if (v < f.range->min || v > f.range->max)
            v = f.range->fallback;
    }
}

void LoadCounterSettings(TSettings &s, Registry &reg, const std::string &programFolder)
{
    ResetSettings(s, programFolder);
    if (reg.openKey(kProgramKey, false)) {
        ReadSettings(s, reg, SettingsReader::Counter);
        reg.closeKey();
    }
    // right and left are character indexes, so a stored number beyond the last character must be
    // replaced before the record is used.
    ValidateSettings(s);
}

bool LoadWindowSettings(TSettings &s, Registry &reg, const std::string &executablePath,
                        const std::string &programFolder)
{
    if (!reg.openKey(kProgramKey, true))
        return false;
    ReadSettings(s, reg, SettingsReader::SettingsWindow);
    // The read stays outside the try: a value of the wrong type reaches the caller, while a failed
    // publication does not. If the first write fails, the second is not attempted.
    try {
        reg.writeString("runtallyexec", executablePath);
        reg.writeString("runtallyfile", programFolder + kHistoryFileName);
    } catch (const RegistryError &) {
        // Not published; the load goes on.
    }
    reg.closeKey();
    return true;
}

void CaptureSystemSounds(TSettings &s, Registry &reg)
{
    const std::pair<std::string TSettings::*, const char *> entries[] = {
        {&TSettings::systemstart, kStartSoundKey}, {&TSettings::systemexit, kExitSoundKey}};
    for (const auto &[field, key] : entries) {
        // A text already held is kept, so a sound saved before the replacement is not overwritten
        // by the current one. The test comes first, so no key is opened for it.
        if (!(s.*field).empty() || !reg.openKey(key, false))
            continue;
        if (reg.valueExists(""))
            s.*field = reg.readString("");
        reg.closeKey();
    }
}

void WriteBackSettings(const TSettings &s, Registry &reg)
{
    if (!reg.openKey(kProgramKey, true))
        return;
    try {
        for (const SettingField &f : kSettingFields) {
            if (!f.writtenBack)
                continue;
            // An empty wavedir is left out: once stored it would exist, and ReadSettings would no
            // longer fall back to instdir.
            if (f.type == T::Integer) {
                reg.writeInteger(f.name, s.*f.integer);
            } else if (f.save != S::WhenNotEmpty || !(s.*f.text).empty()) {
                reg.writeString(f.name, s.*f.text);
            }
        }
    } catch (const RegistryError &) {
        // Not written back; the values stay as stored.
    }
    reg.closeKey();
}

void SaveSettings(const TSettings &s, Registry &reg)
{
    RegistryWriteGroup writes(reg);
    if (!reg.openKey(kProgramKey, true))
        return;
    for (const SettingField &f : kSettingFields) {
        // In this switch, continue skips the row and break goes on to the write below.
        switch (f.save) {
        case S::WhenNotEmpty:
            // Reads the text pointer without testing the type, so this rule may stand on text rows
            // only.
            if ((s.*f.text).empty())
                continue;
            break;
        case S::OnceWhileReplacing:
            // Stores the original sound once: a later save finds the value and leaves it. An empty
            // text is written too, and then counts as stored.
            if (s.replace != 1 || reg.valueExists(f.name))
                continue;
            break;
        case S::Always:
            break;
        }
        if (f.type == T::Integer)
            reg.writeInteger(f.name, s.*f.integer);
        else
            reg.writeString(f.name, s.*f.text);
    }
    reg.closeKey();
    writes.commit();
}

bool SiblingIntegrates(Registry &reg)
{
    if (!reg.openKey(kSiblingKey, false))
        return false;
    const bool integrates = reg.valueExists("integrate") && reg.readInteger("integrate") == 1;
    reg.closeKey();
    return integrates;
}

std::optional<std::string> SiblingHistoryFile(Registry &reg)
{
    if (!reg.openKey(kSiblingKey, false))
        return std::nullopt;
    std::optional<std::string> file;
    // Tests integrate itself instead of calling SiblingIntegrates, so one opening of the key
    // serves both values.
    if (reg.valueExists("integrate") && reg.readInteger("integrate") == 1 &&
        reg.valueExists("runtallyfile"))
        file = reg.readString("runtallyfile");
    reg.closeKey();
    return file;
}
