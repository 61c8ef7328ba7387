/*
 * Runs the settings functions against an in-memory registry and checks the loaded fields as well
 * as what is left in the registry. A test puts values straight into reg.keys, calls a load, a
 * write-back or a save, then compares TSettings fields, stored values or the recorded order of
 * writes. The counter's load leaves an empty registry empty, while the settings window's load also
 * stores values of its own. In the window's tests ResetSettings comes before LoadWindowSettings.
 * Values of a wrong type raise from both loads, but a refused write raises only from the save.
 */
#include "core/settings.h"
#include "support/memoryregistry.h"

#include <gtest/gtest.h>

namespace {

const std::string kFolder = "/opt/prog/";

// Indexing creates the key when it is absent, so this is for filling the registry before a call; a
// check that a key is missing has to look at reg.keys or reg.get.
MemoryRegistry::Key &ProgramKey(MemoryRegistry &reg)
{
    return reg.keys[kProgramKey];
}

} // namespace

TEST(Settings, EmptyRegistryGivesTheDefaults)
{
    MemoryRegistry reg;
    TSettings s;
    // A value other than the default goes in first, so the 0 below shows that the load overwrites
    // the field even when nothing is stored.
    s.right = 7;
    LoadCounterSettings(s, reg, kFolder);
    EXPECT_EQ(s.right, 0);
    EXPECT_EQ(s.left, 1);
    EXPECT_EQ(s.closetimer, 5);
    EXPECT_EQ(s.delaytimer, 0);
    EXPECT_EQ(s.waveplay, 0);
    EXPECT_EQ(s.replace, 0);
    EXPECT_EQ(s.random, 0);
    EXPECT_EQ(s.name1, "山田");
    EXPECT_EQ(s.name2, "太郎");
    EXPECT_EQ(s.wavedir, "/opt/prog/WAVE");
    EXPECT_EQ(s.usewave, "1111111111");
    EXPECT_TRUE(reg.keys.empty()) << "the counter window never creates the key";
}

TEST(Settings, OutOfRangeValuesAreCorrectedToFixedValues)
{
    struct Case {
        const char *name;
        std::int32_t stored;
        // The member pointer ties the registry name to its field, so one loop can check different
        // fields.
        std::int32_t TSettings::*field;
        std::int32_t expected;
    };
    // Bad values are not clamped to the nearest bound: closetimer 10 becomes 5, not 9. The
    // correction can also differ from the default: left 12 becomes 0, though a missing left gives
    // 1. waveplay 7 passes unchanged.
    const Case cases[] = {
        {"left", 12, &TSettings::left, 0},
        {"left", 9, &TSettings::left, 9},
        {"right", -1, &TSettings::right, 0},
        {"right", 10, &TSettings::right, 0},
        {"closetimer", 0, &TSettings::closetimer, 5},
        {"closetimer", 10, &TSettings::closetimer, 5},
        {"closetimer", 1, &TSettings::closetimer, 1},
        {"delaytimer", -1, &TSettings::delaytimer, 0},
        {"delaytimer", 10, &TSettings::delaytimer, 0},
        {"delaytimer", 9, &TSettings::delaytimer, 9},
        {"waveplay", 7, &TSettings::waveplay, 7},
    };
    for (const Case &c : cases) {
        // A fresh registry for each row keeps the other values absent, so one row's value cannot
        // affect the next.
        MemoryRegistry reg;
        ProgramKey(reg)[c.name] = c.stored;
        TSettings s;
        LoadCounterSettings(s, reg, kFolder);
        EXPECT_EQ(s.*c.field, c.expected) << c.name << "=" << c.stored;
    }
}

TEST(Settings, AValueOfTheWrongTypeRaisesTheRegistryError)
{
    MemoryRegistry reg;
    // The stored type decides, not the content: the text "3" is refused although it reads as a
    // number in range.
    ProgramKey(reg)["right"] = std::string("3");
    TSettings s;
    EXPECT_THROW(LoadCounterSettings(s, reg, kFolder), RegistryError);

    // A second registry is needed, because the bad right in the first would raise by itself and
    // hide the result for name1.
    MemoryRegistry reg2;
    ProgramKey(reg2)["name1"] = 5;
    EXPECT_THROW(LoadCounterSettings(s, reg2, kFolder), RegistryError);
}

TEST(Settings, OnlyTheSaveReportsValuesThatCannotBeStored)
{
    // A full disk: the settings window's load reads everything and skips its writes; OK raises.
    MemoryRegistry reg;
    ProgramKey(reg)["closetimer"] = 3;
    ProgramKey(reg)["name1"] = std::string("佐藤");
    reg.refuseWrites = true;
    TSettings s;
    ResetSettings(s, kFolder);
    EXPECT_TRUE(LoadWindowSettings(s, reg, "/prog/dodivaza", kFolder));
    EXPECT_EQ(s.closetimer, 3);
    EXPECT_EQ(s.name1, "佐藤");
    EXPECT_NO_THROW(WriteBackSettings(s, reg));
    EXPECT_THROW(SaveSettings(s, reg), RegistryError);
    // Refused writes are not recorded, so the empty list covers the load, the write-back and the
    // failed save together.
    EXPECT_TRUE(reg.writes.empty());

    // A wrong type still stops the load.
    ProgramKey(reg)["left"] = std::string("2");
    EXPECT_THROW(LoadWindowSettings(s, reg, "/prog/dodivaza", kFolder), RegistryError);
}

TEST(Settings, InstdirStandsInForAMissingWavedirOnlyInTheSettingsWindow)
{
    MemoryRegistry reg;
    // With wavedir absent, the counter falls back to the program folder plus WAVE, and the
    // settings window to instdir plus /WAVE.
    ProgramKey(reg)["instdir"] = std::string("/games/mel");
    ProgramKey(reg)["systemexit"] = std::string("/snd/bye.wav");

    TSettings counter;
    LoadCounterSettings(counter, reg, kFolder);
    EXPECT_EQ(counter.wavedir, "/opt/prog/WAVE");
    EXPECT_EQ(counter.systemexit, "");

    TSettings window;
    ResetSettings(window, kFolder);
    ASSERT_TRUE(LoadWindowSettings(window, reg, "/opt/prog/dodivaza", kFolder));
    EXPECT_EQ(window.wavedir, "/games/mel/WAVE");
    EXPECT_EQ(window.systemexit, "/snd/bye.wav");
    // The window's load stores the program path it was given, and the RUNTALLY path built from the
    // folder.
    EXPECT_EQ(std::get<std::string>(*reg.get(kProgramKey, "runtallyexec")), "/opt/prog/dodivaza");
    EXPECT_EQ(std::get<std::string>(*reg.get(kProgramKey, "runtallyfile")), "/opt/prog/RUNTALLY");

    ProgramKey(reg)["wavedir"] = std::string("/voices");
    ResetSettings(window, kFolder);
    LoadWindowSettings(window, reg, "/opt/prog/dodivaza", kFolder);
    EXPECT_EQ(window.wavedir, "/voices");
}

TEST(Settings, WriteBackStoresTheOrdinaryValuesButNotTheCharactersOrSounds)
{
    MemoryRegistry reg;
    TSettings s;
    s.closetimer = 3;
    s.systemstart = "/a.wav";
    WriteBackSettings(s, reg);
    const std::vector<std::string> expected = {"closetimer", "delaytimer", "waveplay", "replace",
                                               "random",     "name1",      "name2",    "usewave"};
    EXPECT_EQ(reg.writes, expected) << "an empty wavedir is not written";
    EXPECT_EQ(std::get<std::int32_t>(*reg.get(kProgramKey, "closetimer")), 3);
}

TEST(Settings, SaveWritesInOrderAndKeepsTheFirstSavedSounds)
{
    MemoryRegistry reg;
    // An exit sound is already stored, so the save must leave out systemexit while still writing
    // systemstart, which has no stored value yet.
    ProgramKey(reg)["systemexit"] = std::string("E-old");
    TSettings s;
    s.wavedir = "/w";
    s.replace = 1;
    s.systemstart = "S";
    s.systemexit = "E";
    SaveSettings(s, reg);
    const std::vector<std::string> expected = {"right",    "left",    "closetimer",  "delaytimer",
                                               "waveplay", "replace", "random",      "name1",
                                               "name2",    "wavedir", "systemstart", "usewave"};
    EXPECT_EQ(reg.writes, expected);
    EXPECT_EQ(reg.stores, 1) << "the values in one store";
    EXPECT_EQ(std::get<std::string>(*reg.get(kProgramKey, "systemexit")), "E-old");

    MemoryRegistry off;
    // systemstart still holds "S" here; with replace at 0 the save does not store it.
    s.replace = 0;
    s.wavedir.clear();
    SaveSettings(s, off);
    EXPECT_EQ(off.get(kProgramKey, "systemstart"), nullptr);
    EXPECT_EQ(off.get(kProgramKey, "wavedir"), nullptr);
}

TEST(Settings, CapturedSoundsFillOnlyEmptyFields)
{
    MemoryRegistry reg;
    reg.keys[kStartSoundKey][""] = std::string("S.wav");
    reg.keys[kExitSoundKey][""] = std::string("E.wav");
    TSettings s;
    s.systemexit = "kept.wav";
    CaptureSystemSounds(s, reg);
    EXPECT_EQ(s.systemstart, "S.wav");
    EXPECT_EQ(s.systemexit, "kept.wav");
    EXPECT_EQ(reg.keys.size(), 2u) << "sound keys are never created";
}

TEST(Settings, SiblingQueries)
{
    MemoryRegistry none;
    EXPECT_FALSE(SiblingIntegrates(none));
    EXPECT_FALSE(SiblingHistoryFile(none));
    EXPECT_TRUE(none.keys.empty());

    MemoryRegistry reg;
    reg.keys[kSiblingKey]["integrate"] = 1;
    EXPECT_TRUE(SiblingIntegrates(reg));
    EXPECT_FALSE(SiblingHistoryFile(reg)) << "no runtallyfile named";
    reg.keys[kSiblingKey]["runtallyfile"] = std::string("/s/RUNTALLY");
    EXPECT_EQ(SiblingHistoryFile(reg).value_or(""), "/s/RUNTALLY");
    // integrate has to be exactly 1. With 2 the history file is withheld too, although
    // runtallyfile is still stored.
    reg.keys[kSiblingKey]["integrate"] = 2;
    EXPECT_FALSE(SiblingIntegrates(reg));
    EXPECT_FALSE(SiblingHistoryFile(reg));
}
