#pragma once
// The settings record and its registry key.
//
// TSettings is the one settings record of the process. Every value of the program's key
// "\Software\Vanto\MEL2-COUNTER" is declared once in kSettingFields (name, type, default, whether
// and how it is corrected, who reads and writes it); load, validate, write-back and save all walk
// that table in its order. Texts are UTF-8.

#include "content/tables.h"
#include "core/voicemask.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class Registry;

struct TSettings {
    // Every field at its row's default in kSettingFields (wavedir empty: ResetSettings places it).
    TSettings();

    std::int32_t right;      // speaker, a character index
    std::int32_t left;       // companion, a character index
    std::int32_t closetimer; // display time in seconds
    std::int32_t delaytimer; // seconds before the counter window shows
    std::int32_t waveplay;   // nonzero: play voices
    std::int32_t replace;    // 1: replace the start-up and exit sounds
    std::int32_t random;     // 1: pick both characters at each counter start
    std::string name1;       // player's surname, for "%1"
    std::string name2;       // player's given name, for "%2"
    std::string wavedir;     // voice folder without trailing separator
    std::string systemstart; // start-up sound before the first replacement
    std::string systemexit;  // exit sound before the first replacement
    std::string usewave;     // voice selection mask, one "0"/"1" per character
};

// Registry keys under the current user's root, each beginning with a backslash: the program's
// own key (opened with creation, the only one), the sibling product's key (read only), and the
// sound scheme's entries for the start-up and exit sounds (written, never created).
extern const char kProgramKey[];
extern const char kSiblingKey[];
extern const char kStartSoundKey[];
extern const char kExitSoundKey[];

// The values an integer setting is kept to: a value read outside min..max becomes fallback.
struct SettingRange {
    std::int32_t min;
    std::int32_t max;
    std::int32_t fallback;
};

// One value of the program's key. A row starts as IntegerSetting or TextSetting (read by both
// windows, not written back, saved by OK) and the modifiers below change that.
struct SettingField {
    enum class Type { Integer, Text };
    // What the save of OK does with the value.
    enum class Save { Always, WhenNotEmpty, OnceWhileReplacing };

    const char *name;                  // the registry value name
    Type type;                         // which of the Integer and Text fields below are set
    std::int32_t TSettings::*integer;  // Integer rows
    std::string TSettings::*text;      // Text rows
    std::int32_t integerDefault;       // Integer rows
    const char *textDefault;           // Text rows, UTF-8
    std::optional<SettingRange> range; // Integer rows that are validated
    bool counterReads;                 // the counter window reads it; the settings window reads all
    bool writtenBack;                  // written back at every opening of the settings window
    Save save;

    // Validated to min..max; a value outside becomes the default.
    constexpr SettingField within(std::int32_t min, std::int32_t max) const
    {
        return {name,
                type,
                integer,
                text,
                integerDefault,
                textDefault,
                SettingRange{min, max, integerDefault},
                counterReads,
                writtenBack,
                save};
    }
    // After within: a value outside the range becomes fallback instead of the default.
    constexpr SettingField orElse(std::int32_t fallback) const
    {
        SettingField f = *this;
        f.range->fallback = fallback;
        return f;
    }
    constexpr SettingField settingsWindowOnly() const
    {
        SettingField f = *this;
        f.counterReads = false;
        return f;
    }
    constexpr SettingField writtenBackAtLoad() const
    {
        SettingField f = *this;
        f.writtenBack = true;
        return f;
    }
    constexpr SettingField savedWhen(Save rule) const
    {
        SettingField f = *this;
        f.save = rule;
        return f;
    }
};

constexpr SettingField IntegerSetting(const char *name, std::int32_t TSettings::*field,
                                      std::int32_t byDefault)
{
    return {name,  SettingField::Type::Integer, field, nullptr, byDefault, "", std::nullopt, true,
            false, SettingField::Save::Always};
}

constexpr SettingField TextSetting(const char *name, std::string TSettings::*field,
                                   const char *byDefault)
{
    return {name,  SettingField::Type::Text,  nullptr, field, 0, byDefault, std::nullopt, true,
            false, SettingField::Save::Always};
}

// In load and save order.
inline constexpr SettingField kSettingFields[] = {
    IntegerSetting("right", &TSettings::right, 0).within(0, kCharacterCount - 1),
    IntegerSetting("left", &TSettings::left, 1).within(0, kCharacterCount - 1).orElse(0),
    IntegerSetting("closetimer", &TSettings::closetimer, 5).within(1, 9).writtenBackAtLoad(),
    IntegerSetting("delaytimer", &TSettings::delaytimer, 0).within(0, 9).writtenBackAtLoad(),
    IntegerSetting("waveplay", &TSettings::waveplay, 0).writtenBackAtLoad(),
    IntegerSetting("replace", &TSettings::replace, 0).writtenBackAtLoad(),
    IntegerSetting("random", &TSettings::random, 0).writtenBackAtLoad(),
    TextSetting("name1", &TSettings::name1, "山田").writtenBackAtLoad(),
    TextSetting("name2", &TSettings::name2, "太郎").writtenBackAtLoad(),
    TextSetting("wavedir", &TSettings::wavedir, "")
        .writtenBackAtLoad()
        .savedWhen(SettingField::Save::WhenNotEmpty),
    TextSetting("systemstart", &TSettings::systemstart, "")
        .settingsWindowOnly()
        .savedWhen(SettingField::Save::OnceWhileReplacing),
    TextSetting("systemexit", &TSettings::systemexit, "")
        .settingsWindowOnly()
        .savedWhen(SettingField::Save::OnceWhileReplacing),
    TextSetting("usewave", &TSettings::usewave, kEveryCharacterMask.data()).writtenBackAtLoad(),
};

// The row of an integer field of TSettings (std::invalid_argument for a field without one).
constexpr const SettingField &SettingFieldOf(std::int32_t TSettings::*field)
{
    for (const SettingField &f : kSettingFields) {
        if (f.integer == field)
            return f;
    }
    throw std::invalid_argument("no settings row for this field");
}

// Which window loads: the counter window opens the key without creating it and reads no saved
// sounds; the settings window opens it with creation, also reads systemstart and systemexit, and
// takes "instdir" + "/WAVE" as wavedir when wavedir is missing.
enum class SettingsReader { Counter, SettingsWindow };

// All fields to their defaults; wavedir = programFolder (ending in "/") + "WAVE".
void ResetSettings(TSettings &s, const std::string &programFolder);
// Reads every existing value of the currently open key into s (RegistryError on a wrong type).
void ReadSettings(TSettings &s, const Registry &reg, SettingsReader reader);
// Brings every value with a range in kSettingFields into it: one outside becomes the fallback.
void ValidateSettings(TSettings &s);
// The counter window's load: defaults, the key opened without creation, values read, validated.
void LoadCounterSettings(TSettings &s, Registry &reg, const std::string &programFolder);
// The settings window's load of the program's key: opened with creation; values read
// (RegistryError on a wrong type); this program's paths published for the sibling launch counter,
// unless the registry cannot store them (a full disk): like a key that cannot be opened for
// writing, that is no error. False when the key did not open.
bool LoadWindowSettings(TSettings &s, Registry &reg, const std::string &executablePath,
                        const std::string &programFolder);
// Fills an empty systemstart / systemexit from the sound scheme's current entries.
void CaptureSystemSounds(TSettings &s, Registry &reg);
// Writes back closetimer .. usewave (not right/left, not the saved sounds) at window load. When the
// registry cannot store them (a full disk), they are simply not written back, without an error.
void WriteBackSettings(const TSettings &s, Registry &reg);
// The save of the settings window's OK: every value in table order under its save rule, as one
// group of writes (Registry::beginWrites). RegistryError when a value cannot be stored: the
// values before it are stored, the ones after it not.
void SaveSettings(const TSettings &s, Registry &reg);

// The sibling launch counter integrates this program (its key's "integrate" reads 1).
bool SiblingIntegrates(Registry &reg);
// The sibling's history file when it integrates this program and names one.
std::optional<std::string> SiblingHistoryFile(Registry &reg);
