// The settings window's save without the window: the Part's cases as one fixture.

#include "content/tables.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "settings/logic/savelogic.h"
#include "settings/logic/startupregistration.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char kTitle[] = "すずらん起動カウンターの設定";
const char kStartupQuestion[] = "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？";

// FakeServices is a base class, so its fakes are already built when the member services is
// initialised from them. A test prepares settings, controls and registry, calls save() and then
// looks at what the fakes recorded.
class Save : public ::testing::Test, protected FakeServices {
  protected:
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is remembered here and put back
        // in TearDown. The run folder has to exist before the switch, because current_path throws
        // on a missing one.
        oldCwd = fs::current_path();
        fs::create_directories(dir.path() + "/run");
        fs::current_path(dir.path() + "/run");
        settings.wavedir = dir.path() + "/WAVE";
        settings.right = 3;
        settings.left = 4;
        controls.name1 = "山田";
        controls.name2 = "花子";
        controls.closetimer = 7;
        controls.delaytimer = 2;
        controls.options = {{&TSettings::waveplay, false},
                            {&TSettings::replace, false},
                            {&TSettings::random, false}};
        linkPath = dir.path() + "/autostart/" + kStartupEntryName;
        fs::create_directories(dir.path() + "/autostart");
        // A scheme sound is the value with the empty name in its key. entry() reads it back the
        // same way.
        registry.keys[kStartSoundKey][""] = std::string("S.wav");
        registry.keys[kExitSoundKey][""] = std::string("E.wav");
    }
    void TearDown() override { fs::current_path(oldCwd); }

    // The option is found by its member pointer. A field that is not in controls.options changes
    // nothing and gives no error.
    void tick(std::int32_t TSettings::*field, bool ticked)
    {
        for (OptionTick &option : controls.options) {
            if (option.field == field)
                option.ticked = ticked;
        }
    }

    SaveResult save()
    {
        // The callback stands in for the copy dialog: it counts the call and returns the prepared
        // answer, but copies no files. linkPath is passed at each call, so a test may change or
        // clear it between saves.
        return SaveFromWindow(settings, controls, services, kTitle, linkPath, [this] {
            ++copyDialogs;
            return copyDialogAnswer;
        });
    }
    void installAll()
    {
        // One-byte files are enough here because these tests depend on the files being there, not
        // on their sound. The result of VoicePath is dereferenced unchecked, so it must yield a
        // path for each entry of the set.
        for (int i = 0; i < kCharacterCount; ++i)
            for (std::string_view entry : VoiceFileSet(i)) {
                const std::string path = *VoicePath(settings.wavedir, entry);
                fs::create_directories(fs::path(path).parent_path());
                std::ofstream(path) << "x";
            }
    }
    void removeEntriesOf(int character)
    {
        for (std::string_view entry : VoiceFileSet(character))
            fs::remove(*VoicePath(settings.wavedir, entry));
    }
    std::string entry(const char *key) const
    {
        const auto *v = registry.get(key, "");
        return v ? std::get<std::string>(*v) : "<none>";
    }
    // Returns null when the value is missing, so a test can use the pointer itself as the check
    // before reading through it.
    const MemoryRegistry::Value *stored(const char *name) const
    {
        return registry.get(kProgramKey, name);
    }
    std::vector<std::string> questions() const
    {
        std::vector<std::string> texts;
        for (const auto &box : messages.shown)
            texts.push_back(box.text);
        return texts;
    }

    TempDir dir;
    fs::path oldCwd;
    SaveServices services{registry, files, paths, messages, shortcuts, sounds};
    TSettings settings;
    SaveControls controls;
    std::string linkPath;
    int copyDialogs = 0;
    bool copyDialogAnswer = true;
};

TEST_F(Save, EmptyNamesStopWithTheirMessageAndChangeNothing)
{
    // The first row has both names empty and expects the message for name1, which fixes the order
    // of the two checks.
    struct Case {
        const char *name1;
        const char *name2;
        const char *message;
    } cases[] = {
        {"", "", "名字が入力されていません。"},
        {"", "花子", "名字が入力されていません。"},
        {"山田", "", "名前が入力されていません。"},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        controls.name1 = c.name1;
        controls.name2 = c.name2;
        // The copy is compared after the save, so a stopped save must not have moved the controls
        // into settings first.
        const TSettings before = settings;
        EXPECT_EQ(save(), SaveResult::Stopped);
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, kTitle);
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(settings.name1, before.name1);
        EXPECT_EQ(settings.closetimer, before.closetimer);
    }
    // Checked after the loop, so it covers the writes of all three stopped saves.
    EXPECT_TRUE(registry.writes.empty());
}

TEST_F(Save, BlanksAreANameAndTheControlsAreStoredInOrder)
{
    controls.name1 = " ";
    tick(&TSettings::waveplay, false);
    tick(&TSettings::random, true);
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(settings.name1, " ");
    EXPECT_EQ(settings.closetimer, 7);
    EXPECT_EQ(settings.delaytimer, 2);
    EXPECT_EQ(settings.random, 1);
    // The whole list is compared, so the order of the writes counts, as does any extra or missing
    // one.
    EXPECT_EQ(registry.writes, (std::vector<std::string>{
                                   "right", "left", "closetimer", "delaytimer", "waveplay",
                                   "replace", "random", "name1", "name2", "wavedir", "usewave"}));
    EXPECT_EQ(std::get<std::int32_t>(*stored("right")), 3);
    EXPECT_EQ(std::get<std::string>(*stored("name1")), " ");
}

TEST_F(Save, MissingVoicesOfferTheCopyOnceAndOnlyWhenVoicesAreUsed)
{
    installAll();
    // Two characters lose their files, so the single dialog counted at the end shows that the
    // offer is made once per save and not once per character.
    removeEntriesOf(5);
    removeEntriesOf(2);

    tick(&TSettings::waveplay, false); // voices off: missing files do not matter
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(copyDialogs, 0);

    tick(&TSettings::waveplay, true);
    settings.usewave = "0000000000"; // nobody selected: nothing is examined
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(copyDialogs, 0);

    settings.usewave = "1111111111";
    // The answer is OK, yet the fake dialog copied nothing and the files are still missing. The
    // save completes all the same, so it relies on the dialog's answer and does not look again.
    EXPECT_EQ(save(), SaveResult::Completed); // one dialog for 2 and 5, ended with OK
    EXPECT_EQ(copyDialogs, 1);
}

TEST_F(Save, ACancelledCopyStopsTheSaveAndTheNextOkLooksAgain)
{
    tick(&TSettings::waveplay, true);
    copyDialogAnswer = false;
    const TSettings before = settings;
    EXPECT_EQ(save(), SaveResult::Stopped);
    EXPECT_EQ(copyDialogs, 1);
    EXPECT_TRUE(registry.writes.empty());
    // The key holds no "right" yet, so a save that reached the Startup offer would have asked its
    // question. The empty list shows that the copy comes before it.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(settings.waveplay, before.waveplay);
    EXPECT_EQ(settings.name2, before.name2);
    EXPECT_EQ(save(), SaveResult::Stopped);
    EXPECT_EQ(copyDialogs, 2);
}

TEST_F(Save, TheStartupOfferAtTheFirstSaveOnly)
{
    messages.answers = {MsgResult::No};
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(questions(), std::vector<std::string>{kStartupQuestion});
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(shortcuts.calls.empty());
    EXPECT_TRUE(stored("right")); // the No still saved

    messages.shown.clear();
    EXPECT_EQ(save(), SaveResult::Completed); // "right" is in the key now
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Save, YesRegistersTheRunningProgramInCounterMode)
{
    messages.answers = {MsgResult::Yes};
    EXPECT_EQ(save(), SaveResult::Completed);
    ASSERT_EQ(shortcuts.calls.size(), 1u);
    EXPECT_EQ(shortcuts.calls[0].linkPath, linkPath);
    EXPECT_EQ(shortcuts.calls[0].target, "/opt/dodivaza/dodivaza");
    EXPECT_EQ(shortcuts.calls[0].arguments, "/C");
    EXPECT_TRUE(shortcuts.startsAtLogin(linkPath));
}

TEST_F(Save, NoOfferWhenIntegratedRegisteredOrWithoutAStartupFolder)
{
    registry.keys[kSiblingKey]["integrate"] = std::int32_t(1);
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_TRUE(messages.shown.empty());

    // The completed save stored "right", which alone would prevent another offer. Erasing the key
    // makes the next save a first one again, so that the condition under test is what decides.
    registry.keys.erase(kProgramKey);
    registry.keys[kSiblingKey]["integrate"] = std::int32_t(0);
    shortcuts.starting.insert(linkPath);
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_TRUE(messages.shown.empty());

    registry.keys.erase(kProgramKey);
    // An empty link path is how a missing Startup folder arrives here. The old path is still in
    // shortcuts.starting, but it no longer matches the path that the save is given.
    linkPath.clear();
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(shortcuts.calls.empty());
}

TEST_F(Save, TheSoundSchemeFollowsTheReplacement)
{
    // SetUp chose character 3 as settings.right, so the exit sound expected after the first save
    // is the first exit voice of row 3. After the change to 6 it is that of row 6.
    const std::string exitOf3 = *VoicePath(settings.wavedir, CharacterRows[3].exitVoices[0]);
    const std::string exitOf6 = *VoicePath(settings.wavedir, CharacterRows[6].exitVoices[0]);
    // Captured at load, as the window does.
    settings.systemstart = "S.wav";
    settings.systemexit = "E.wav";

    // First save with replacement on.
    tick(&TSettings::replace, true);
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(std::get<std::string>(*stored("systemstart")), "S.wav");
    EXPECT_EQ(std::get<std::string>(*stored("systemexit")), "E.wav");
    EXPECT_EQ(entry(kStartSoundKey), "");
    EXPECT_EQ(entry(kExitSoundKey), exitOf3);

    // A later save, still on, with another speaker: the saved sounds stay.
    settings.right = 6;
    // The scheme entries now hold "" and the voice of character 3. Capturing them again would
    // overwrite S.wav and E.wav in the key, and the user's own sounds could not be brought back.
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(std::get<std::string>(*stored("systemstart")), "S.wav");
    EXPECT_EQ(std::get<std::string>(*stored("systemexit")), "E.wav");
    EXPECT_EQ(entry(kExitSoundKey), exitOf6);

    // Switched off: the sounds of before come back (the window reloads them from the key).
    settings.systemstart = "S.wav";
    settings.systemexit = "E.wav";
    tick(&TSettings::replace, false);
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(entry(kStartSoundKey), "S.wav");
    EXPECT_EQ(entry(kExitSoundKey), "E.wav");

    // Off before and after: neither entry is written.
    registry.keys[kStartSoundKey][""] = std::string("user.wav");
    registry.writes.clear();
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(entry(kStartSoundKey), "user.wav");
    // registry.writes lists value names, and both scheme entries have the empty name. Counting ""
    // therefore finds a write to either of them.
    EXPECT_EQ(std::count(registry.writes.begin(), registry.writes.end(), ""), 0);
}

TEST_F(Save, EmptySavedSoundsAndMissingSchemeKeysAreLeftAlone)
{
    settings.replace = 1; // on when the window opened
    settings.systemstart = "";
    settings.systemexit = "E.wav";
    registry.keys.erase(kStartSoundKey);
    EXPECT_EQ(save(), SaveResult::Completed); // switched off
    // The restore must not create a scheme key that is missing. The saved start sound is empty as
    // well, so the second half tests an empty sound on its own, with a key that exists.
    EXPECT_FALSE(registry.keys.count(kStartSoundKey));
    EXPECT_EQ(entry(kExitSoundKey), "E.wav");

    registry.keys[kExitSoundKey][""] = std::string("other.wav");
    // The save above went through with the replacement unticked, so settings has to be set back to
    // 1 to give another switch from on to off.
    settings.replace = 1;
    settings.systemexit = "";
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_EQ(entry(kExitSoundKey), "other.wav");
}

TEST_F(Save, CastselGoesFromTheCurrentFolderOnlyAfterACompletedSave)
{
    std::ofstream("CASTSEL.EXE") << "x";
    // A second copy in the parent folder shows that the removal is limited to the current folder.
    std::ofstream(dir.path() + "/CASTSEL.EXE") << "x";
    controls.name1 = "";
    EXPECT_EQ(save(), SaveResult::Stopped);
    EXPECT_TRUE(fs::exists("CASTSEL.EXE"));
    controls.name1 = "山田";
    EXPECT_EQ(save(), SaveResult::Completed);
    EXPECT_FALSE(fs::exists("CASTSEL.EXE"));
    EXPECT_TRUE(fs::exists(dir.path() + "/CASTSEL.EXE"));
}

} // namespace
