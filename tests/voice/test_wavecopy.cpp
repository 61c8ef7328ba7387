// The voice copy from a CD-ROM volume: a fixture volume folder whose names are in lower case.

#include "content/tables.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "fakes/fakemessageboxes.h"
#include "fakes/faultyfilesystem.h"
#include "voice/wavecopy.h"
#include "voicefixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using voicefixture::exists;

// The real file service, counting the copies made to each destination.
class CountingFileSystem : public FaultyFileSystem {
  public:
    // Counts attempts, not successes: the increment comes before the real copy, so a copy that
    // fails is counted as well. The key is the destination path.
    std::map<std::string, int> copies;
    bool copyFile(const std::string &from, const std::string &to, bool failIfExists) override
    {
        EXPECT_TRUE(failIfExists) << "a voice copy must never overwrite";
        ++copies[to];
        return FaultyFileSystem::copyFile(from, to, failIfExists);
    }
};

// Fixture for the voice copy. SetUp fills a volume folder and points the settings at a WAVE folder
// beside it that it does not create, so the copy has to make it. A test may call run() more than
// once: the files on disk, the copy counts, the shown boxes and the announced names carry over
// between calls, so a test clears whatever it wants to measure afresh.
class WaveCopy : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The volume path given to the copy ends in a slash, while the fixture helpers take the
        // same folder without one.
        volume = dir.path() + "/cdrom/";
        voicefixture::fillVolume(dir.path() + "/cdrom");
        settings.wavedir = dir.path() + "/WAVE";
    }
    WaveCopyContext context()
    {
        // The callback appends to the fixture's list, so the names of several runs and retries
        // pile up there in order.
        return {files, messages, "WAVEファイルのコピー",
                [this](const std::string &source) { announced.push_back(source); }};
    }
    bool run() { return CopyVoiceFiles(context(), settings, volume); }
    // The result of VoicePath is dereferenced unchecked, so pass only entries it can turn into a
    // path.
    std::string installed(std::string_view entry) { return *VoicePath(settings.wavedir, entry); }
    // Checks presence only, not contents; a test that cares which bytes arrived reads the file
    // itself.
    bool complete(int character)
    {
        for (std::string_view entry : VoiceFileSet(character)) {
            if (!exists(installed(entry)))
                return false;
        }
        return true;
    }

    TempDir dir;
    std::string volume;
    CountingFileSystem files;
    FakeMessageBoxes messages;
    TSettings settings;
    std::vector<std::string> announced;
};

TEST_F(WaveCopy, EverySelectedCharacterInstalledFromLowerCaseNames)
{
    ASSERT_TRUE(run());
    EXPECT_TRUE(messages.shown.empty());
    // The usewave mask is left at its default here, so this also relies on that default selecting
    // every character.
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
    const std::string_view first = VoiceFileSet(0).front();
    EXPECT_EQ(voicefixture::exists(installed(first)), true);
    std::ifstream in(installed(first));
    // Each fixture file holds its own table entry as text, so matching contents show that the
    // right source was copied, not merely that some file arrived.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), first);
    // The progress line names the file on the volume as it is spelt there.
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.front(), voicefixture::volumeFile(dir.path() + "/cdrom", first));
    for (std::string_view folder : VoiceFolders)
        EXPECT_TRUE(std::filesystem::is_directory(settings.wavedir + "/" + std::string(folder)));
}

TEST_F(WaveCopy, ARepeatedEntryIsCopiedOnce)
{
    ASSERT_TRUE(run());
    // Characters can share entries and a set can repeat one. The set reduces them to distinct
    // entries, which must equal the number of distinct destinations.
    std::set<std::string_view> unique;
    for (int i = 0; i < kCharacterCount; ++i)
        for (std::string_view e : VoiceFileSet(i))
            unique.insert(e);
    EXPECT_EQ(files.copies.size(), unique.size());
    for (const auto &[destination, count] : files.copies)
        EXPECT_EQ(count, 1) << destination;
}

TEST_F(WaveCopy, NothingToDoWhenEverythingIsPresent)
{
    ASSERT_TRUE(run());
    // Drops the counts of the first run, so what is checked below comes from the second run alone.
    files.copies.clear();
    announced.clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(files.copies.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WaveCopy, MaskAllZeroMakesOnlyTheFolders)
{
    // The mask has one position per character, in index order; '0' leaves that character out. The
    // voice folders are still made.
    settings.usewave = "0000000000";
    EXPECT_TRUE(run());
    EXPECT_TRUE(files.copies.empty());
    for (std::string_view folder : VoiceFolders) {
        const std::string path = settings.wavedir + "/" + std::string(folder);
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
    }
}

TEST_F(WaveCopy, APositionOfNeitherZeroNorOneIsCopied)
{
    // Position 1 holds '?', so character 1 is copied as if it were selected, while '0' at position
    // 0 keeps character 0 out.
    settings.usewave = "0?00000000";
    EXPECT_TRUE(run());
    EXPECT_TRUE(complete(1));
    EXPECT_FALSE(complete(0));
}

TEST_F(WaveCopy, AFailureOnCharacterTwoThenCancel)
{
    // Character 2's third file of her own is not on the disc.
    const std::vector<std::string_view> set = VoiceFileSet(2);
    // The lost file must not be needed by characters 0 or 1, or the copy would already fail before
    // reaching character 2.
    const auto own = voicefixture::ownEntries(2, 0, 1);
    std::vector<std::string_view> ownInOrder;
    // Walks the full set instead of the own entries to keep the copy order, and skips repeats, so
    // index 2 below is the third distinct file.
    for (std::string_view e : set)
        if (own.count(e) && std::find(ownInOrder.begin(), ownInOrder.end(), e) == ownInOrder.end())
            ownInOrder.push_back(e);
    // Fatal on purpose, since index 2 is read next.
    ASSERT_GE(ownInOrder.size(), 3u);
    const std::string_view lost = ownInOrder[2];
    std::filesystem::remove(voicefixture::volumeFile(dir.path() + "/cdrom", lost));
    messages.answers = {MsgResult::Cancel};

    EXPECT_FALSE(run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "WAVEファイルのコピー");
    EXPECT_EQ(messages.shown[0].text,
              "WAVEファイルのコピーに失敗しました。\nCD-ROMは正しくセットされていますか？");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Warning);

    // Cancel does not roll back: what was copied before the failure stays installed.
    EXPECT_TRUE(complete(0));
    EXPECT_TRUE(complete(1));
    EXPECT_TRUE(exists(installed(ownInOrder[0])));
    EXPECT_TRUE(exists(installed(ownInOrder[1])));
    EXPECT_FALSE(exists(installed(lost)));
    // Her exit voices are not walked after a failure among her message voices.
    for (std::string_view exitVoice : CharacterRows[2].exitVoices) {
        // An exit voice shared with character 0 or 1 may already be installed through them, so
        // only her own ones are checked.
        if (!exitVoice.empty() && own.count(exitVoice)) {
            EXPECT_FALSE(exists(installed(exitVoice)));
        }
    }
    for (int i = 3; i < kCharacterCount; ++i)
        for (std::string_view e : voicefixture::ownEntries(i, 0, kCharacterCount - 1))
            EXPECT_FALSE(exists(installed(e))) << i << " " << e;

    // The next attempt goes on with what is missing.
    std::ofstream(voicefixture::volumeFile(dir.path() + "/cdrom", lost)) << lost;
    // With the counts cleared, a zero count for the first own file shows that the second run
    // skipped it as already present.
    files.copies.clear();
    EXPECT_TRUE(run());
    EXPECT_FALSE(files.copies.count(installed(ownInOrder[0])));
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
}

TEST_F(WaveCopy, RetryTriesTheSameFileAgainAfterTheDiscIsInserted)
{
    const std::string disc = dir.path() + "/cdrom";
    // The disc's contents move aside and an empty folder takes their place, so the volume path
    // exists but holds no voice file.
    std::filesystem::rename(disc, dir.path() + "/elsewhere");
    std::filesystem::create_directory(disc);
    messages.answers = {MsgResult::Retry, MsgResult::Retry};
    messages.onShow = [&](const FakeMessageBoxes::Box &) {
        // The box is already in the list when this runs, so size 2 means the second box. The disc
        // is put back before that box's Retry takes effect: attempts one and two fail, and attempt
        // three finds the file.
        if (messages.shown.size() == 2) {
            std::filesystem::remove(disc);
            std::filesystem::rename(dir.path() + "/elsewhere", disc);
        }
    };
    EXPECT_TRUE(run());
    EXPECT_EQ(messages.shown.size(), 2u);
    // The same file each time, looked up again: the inserted disc spells it in lower case.
    const std::string_view first = VoiceFileSet(0).front();
    // Entries 0 and 1 come from the two failed attempts, entry 2 from the one that succeeds.
    EXPECT_EQ(announced[0], announced[1]);
    EXPECT_EQ(announced[2], voicefixture::volumeFile(disc, first));
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_TRUE(complete(i)) << i;
}

TEST_F(WaveCopy, AnExistingDestinationIsNeverOverwritten)
{
    const std::string_view first = VoiceFileSet(0).front();
    // The copy has not run yet, so the folder for the planted file must be made here.
    std::filesystem::create_directories(std::filesystem::path(installed(first)).parent_path());
    std::ofstream(installed(first)) << "the user's own";
    ASSERT_TRUE(run());
    std::ifstream in(installed(first));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own");
    // The existing file is skipped before any copy is attempted, rather than being refused by the
    // copy itself.
    EXPECT_FALSE(files.copies.count(installed(first)));
}

TEST_F(WaveCopy, TheVoiceFolderIsMadeOneLevelOnly)
{
    // Neither "missing" nor WAVE exists, so making WAVE fails for want of its parent; the one
    // Cancel then ends the run.
    settings.wavedir = dir.path() + "/missing/WAVE";
    messages.answers = {MsgResult::Cancel};
    EXPECT_FALSE(run());
    EXPECT_FALSE(exists(dir.path() + "/missing"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(WaveCopy, ExactSpellingOnTheVolumeIsTakenFirst)
{
    const std::string root = dir.path() + "/upper";
    std::filesystem::create_directories(root + "/WAVE/NOON");
    std::filesystem::create_directories(root + "/wave/noon");
    std::ofstream(root + "/WAVE/NOON/YUK00101.wav") << "upper";
    EXPECT_EQ(SourceOnVolume(files, root + "/", "\\NOON\\YUK00101.wav"),
              root + "/WAVE/NOON/YUK00101.wav");
    // With no such file in either spelling, the result is still a path, in the upper-case
    // spelling, rather than an empty string.
    EXPECT_EQ(SourceOnVolume(files, root + "/", "\\NOON\\MISSING1.wav"),
              root + "/WAVE/NOON/MISSING1.wav");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // volume of "/" must not yield a double slash.
    EXPECT_EQ(SourceOnVolume(files, "/", "\\X\\Y.wav").rfind("/WAVE/", 0), 0u);
}

} // namespace
