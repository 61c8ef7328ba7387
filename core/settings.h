#pragma once
// The settings record and its registry key.
//
// TSettings is the one settings record of the process. Every value of the program's key
// "\Software\Vanto\MEL2-COUNTER" is declared once in kSettingFields (name, type, default, whether
// and how it is corrected, who reads and writes it); load, validate, write-back and save all walk
// that table in its order. Texts are UTF-8.

#include <cstdint>
#include <optional>
#include <string>

class Registry;

struct TSettings {
    std::int32_t right = 0;      // speaker, 0..9
    std::int32_t left = 1;       // companion, 0..9
    std::int32_t closetimer = 5; // display time in seconds, 1..9
    std::int32_t delaytimer = 0; // seconds before the counter window shows, 0..9
    std::int32_t waveplay = 0;   // nonzero: play voices
    std::int32_t replace = 0;    // 1: replace the start-up and exit sounds
    std::int32_t random = 0;     // 1: pick both characters at each counter start
    std::string name1 = "山田";  // player's surname, for "%1"
    std::string name2 = "太郎";  // player's given name, for "%2"
    std::string wavedir;         // voice folder without trailing separator
    std::string systemstart;     // start-up sound before the first replacement
    std::string systemexit;      // exit sound before the first replacement
    std::string usewave = "1111111111"; // voice selection mask, one "0"/"1" per character
};

extern const char kProgramKey[];   // "\Software\Vanto\MEL2-COUNTER"
extern const char kSiblingKey[];   // "\Software\Vanto\RUNTALLY"
extern const char kStartSoundKey[]; // "\AppEvents\Schemes\Apps\.Default\SystemStart\.Current"
extern const char kExitSoundKey[];  // "\AppEvents\Schemes\Apps\.Default\SystemExit\.Current"

// One value of the program's key.
struct SettingField {
    enum class Type { Integer, Text };
    // What save does with the value.
    enum class Save { Always, WhenNotEmpty, OnceWhileReplacing };

    const char *name;
    Type type;
    std::int32_t TSettings::*integer; // Integer fields
    std::string TSettings::*text;     // Text fields
    bool counterReads;                // false: only the settings window reads it
    bool writtenBack;                 // written back at every opening of the settings window
    Save save;
    bool validated;                   // corrected to `fallback` outside min..max
    std::int32_t min, max, fallback;
};

// In load and save order.
extern const SettingField kSettingFields[13];

// Which window loads: the counter window opens the key without creating it and reads no saved
// sounds; the settings window opens it with creation, also reads systemstart and systemexit, and
// takes "instdir" + "/WAVE" as wavedir when wavedir is missing.
enum class SettingsReader { Counter, SettingsWindow };

// All fields to their defaults; wavedir = programFolder (ending in "/") + "WAVE".
void ResetSettings(TSettings &s, const std::string &programFolder);
// Reads every existing value of the currently open key into s (RegistryError on a wrong type).
void ReadSettings(TSettings &s, const Registry &reg, SettingsReader reader);
// Brings right, left, closetimer and delaytimer into range (right/left 0..9 else 0, closetimer
// 1..9 else 5, delaytimer 0..9 else 0).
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
// The save of the settings window's OK: every value in table order under its save rule.
// RegistryError when a value cannot be stored: the save stops there.
void SaveSettings(const TSettings &s, Registry &reg);

// The sibling launch counter integrates this program (its key's "integrate" reads 1).
bool SiblingIntegrates(Registry &reg);
// The sibling's history file when it integrates this program and names one.
std::optional<std::string> SiblingHistoryFile(Registry &reg);
