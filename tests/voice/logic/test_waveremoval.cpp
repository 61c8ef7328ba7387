// Removing the installed voice files.

#include "content/tables.h"
#include "core/voicefiles.h"
#include "support/fakeservices.h"
#include "support/tempdir.h"
#include "support/voicefixture.h"
#include "voice/logic/waveremoval.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The file name of entry ("YUK00101.wav" of "\NOON\YUK00101.wav").
std::string FileName(std::string_view entry)
{
    // When entry holds no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the
    // whole entry comes back.
    return std::string(entry.substr(entry.find_last_of('\\') + 1));
}

// The first voice entry of the tables that lies in folder.
std::string EntryIn(std::string_view folder)
{
    // The backslash on both sides keeps a folder from matching a longer name that begins the same
    // way; rfind with position 0 then tests the start of the entry only.
    const std::string prefix = "\\" + std::string(folder) + "\\";
    for (int i = 0; i < kCharacterCount; ++i) {
        for (std::string_view entry : VoiceFileSet(i)) {
            if (entry.rfind(prefix, 0) == 0)
                return std::string(entry);
        }
    }
    // Empty when no entry lies in folder. The tests use the result without checking it, so folder
    // must be one that the tables use.
    return {};
}

// Creates or overwrites a four-byte file. An ofstream makes no directories and fails silently, so
// the parent folder has to exist beforehand.
void Put(const std::string &path)
{
    std::ofstream(path) << "RIFF";
}

// GoogleTest builds a new fixture for each test, so each one starts from a complete installation
// in its own temporary folder and may damage it freely.
class WaveRemoval : public ::testing::Test, protected FakeServices {
  protected:
    void SetUp() override
    {
        wavedir = dir.path() + "/WAVE";
        for (std::string_view folder : VoiceFolders)
            fs::create_directories(wavedir + "/" + std::string(folder));
        // Runs after the folders are made, because Put cannot create them. Every entry of every
        // character gets a file.
        for (int i = 0; i < kCharacterCount; ++i) {
            for (std::string_view entry : VoiceFileSet(i))
                Put(*VoicePath(wavedir, entry));
        }
    }
    bool uninstall(MsgResult answer, const std::string &folder)
    {
        // Assigning the list, not appending to it, drops any answer left from an earlier call in
        // the same test.
        messages.answers = {answer};
        return UninstallVoices(messages, files, "すずらん起動カウンターの設定", folder);
    }
    bool uninstall(MsgResult answer) { return uninstall(answer, wavedir); }
    TempDir dir;
    std::string wavedir;
};

TEST_F(WaveRemoval, NoTouchesNothing)
{
    EXPECT_FALSE(uninstall(MsgResult::No));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "すずらん起動カウンターの設定");
    EXPECT_EQ(messages.shown[0].text, "WAVEファイルをアンインストールしますか？");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    EXPECT_TRUE(fs::exists(*VoicePath(wavedir, EntryIn("NOON"))));
}

TEST_F(WaveRemoval, VoiceFilesInAnyCaseReadOnlyAndLooseGoWithTheFolders)
{
    const std::string noon = EntryIn("NOON");
    const std::string tel = EntryIn("TEL");
    // Renamed to lower case, as a copy from a case-folding disc may leave them.
    fs::rename(*VoicePath(wavedir, noon), wavedir + "/NOON/" + voicefixture::Lower(FileName(noon)));
    // On POSIX, deleting a file needs write permission on its folder, not on the file, so a
    // read-only voice file must not keep TEL alive.
    fs::permissions(*VoicePath(wavedir, tel), fs::perms::owner_read);
    // A voice file lying directly in the voice folder. If removal looked only into the
    // sub-folders, this file would remain and the voice folder could not go.
    Put(wavedir + "/" + FileName(EntryIn("EVENT")));
    EXPECT_TRUE(uninstall(MsgResult::Yes));
    EXPECT_FALSE(fs::exists(wavedir));
}

TEST_F(WaveRemoval, FoldersHoldingAnythingElseStay)
{
    // Four kinds of foreign content follow: another file type, a .wav that is not in the tables, a
    // directory bearing a voice file's name, and a sub-folder of the user's own.
    std::ofstream(wavedir + "/EVENT/notes.txt") << "mine";
    Put(wavedir + "/NIGHT/lullaby.wav");
    const std::string work = EntryIn("WORK");
    fs::remove(*VoicePath(wavedir, work));
    fs::create_directory(*VoicePath(wavedir, work));
    fs::create_directory(wavedir + "/MINE");
    EXPECT_TRUE(uninstall(MsgResult::Yes));
    EXPECT_TRUE(fs::exists(wavedir + "/EVENT/notes.txt"));
    EXPECT_FALSE(fs::exists(*VoicePath(wavedir, EntryIn("EVENT"))));
    EXPECT_TRUE(fs::exists(wavedir + "/NIGHT/lullaby.wav"));
    EXPECT_TRUE(fs::is_directory(*VoicePath(wavedir, work)));
    EXPECT_TRUE(fs::is_directory(wavedir + "/MINE"));
    // NOON held nothing but voice files, so it goes, while the voice folder stays because of what
    // its other sub-folders still hold.
    EXPECT_FALSE(fs::exists(wavedir + "/NOON"));
    EXPECT_TRUE(fs::is_directory(wavedir));
}

TEST_F(WaveRemoval, AMissingOrEmptyVoiceFolderStillCountsAsRun)
{
    // The result tells that the user agreed, not that anything was deleted.
    EXPECT_TRUE(uninstall(MsgResult::Yes, dir.path() + "/nowhere"));
    EXPECT_TRUE(uninstall(MsgResult::Yes, ""));
    EXPECT_TRUE(fs::exists(*VoicePath(wavedir, EntryIn("NOON"))));
}

// A user's folder outside the voice folder, holding a file named like a voice file and one of
// the user's own.
struct Outside {
    std::string folder;
    std::string voiceNamed;
    std::string own;
};

Outside MakeOutside(const std::string &folder)
{
    fs::create_directories(folder);
    // The voice name is taken from EVENT, so once this folder is linked in as EVENT, its file
    // would match if the link were followed.
    Outside o{folder, folder + "/" + FileName(EntryIn("EVENT")), folder + "/holiday.wav"};
    Put(o.voiceNamed);
    Put(o.own);
    return o;
}

TEST_F(WaveRemoval, NoSymbolicLinkLeadsOutOfTheVoiceFolder)
{
    // A sub-folder that is a link to the user's documents.
    const Outside documents = MakeOutside(dir.path() + "/Documents");
    // The real folder has to go first, since a link cannot be created at a path that is taken.
    fs::remove_all(wavedir + "/EVENT");
    fs::create_directory_symlink(documents.folder, wavedir + "/EVENT");
    // A link inside, named like a voice file, to a private file.
    const std::string secret = dir.path() + "/secret.wav";
    Put(secret);
    const std::string noonLink = *VoicePath(wavedir, EntryIn("NOON"));
    fs::remove(noonLink);
    fs::create_symlink(secret, noonLink);

    EXPECT_TRUE(uninstall(MsgResult::Yes));
    EXPECT_TRUE(fs::exists(documents.voiceNamed));
    EXPECT_TRUE(fs::exists(documents.own));
    EXPECT_TRUE(fs::is_symlink(wavedir + "/EVENT"));
    EXPECT_TRUE(fs::exists(secret));
    EXPECT_TRUE(fs::is_symlink(noonLink));
    // The real sub-folders were emptied all the same.
    EXPECT_FALSE(fs::exists(wavedir + "/TEL"));
}

TEST_F(WaveRemoval, AVoiceFolderThatIsALinkIsNotEntered)
{
    const Outside music = MakeOutside(dir.path() + "/Music");
    // Music gets a sub-folder with a matching file besides the loose one, so entering the link at
    // either level would delete something that is checked below.
    fs::create_directories(music.folder + "/NOON");
    const std::string noon = music.folder + "/NOON/" + FileName(EntryIn("NOON"));
    Put(noon);
    const std::string link = dir.path() + "/linked";
    fs::create_directory_symlink(music.folder, link);
    // On POSIX a trailing slash makes a path resolve to the link's target, so "linked/" no longer
    // looks like a link unless the slashes are dropped before the check.
    for (const std::string &folder : {link, link + "/", link + "//"}) {
        EXPECT_TRUE(uninstall(MsgResult::Yes, folder)) << folder;
        EXPECT_TRUE(fs::exists(noon)) << folder;
        EXPECT_TRUE(fs::exists(music.voiceNamed)) << folder;
        EXPECT_TRUE(fs::exists(music.own)) << folder;
        EXPECT_TRUE(fs::is_symlink(link)) << folder;
    }
}

TEST(DeleteWaveFolder, OnlyVoiceFilesDirectlyInTheFolder)
{
    TempDir dir;
    PosixFileSystem files;
    // The name comes from NOON but the folder is called "f": the match rests on the file name
    // alone, not on the folder that the tables give it.
    const std::string voice = FileName(EntryIn("NOON"));
    fs::create_directories(dir.path() + "/f/sub");
    Put(dir.path() + "/f/sub/" + voice);
    Put(dir.path() + "/f/" + voice + ".txt");
    Put(dir.path() + "/f/.wav");
    Put(dir.path() + "/f/" + voice);
    DeleteWaveFolder(files, dir.path(), "f");
    EXPECT_TRUE(fs::exists(dir.path() + "/f/sub/" + voice));
    EXPECT_TRUE(fs::exists(dir.path() + "/f/" + voice + ".txt"));
    EXPECT_TRUE(fs::exists(dir.path() + "/f/.wav"));
    EXPECT_FALSE(fs::exists(dir.path() + "/f/" + voice));
}

} // namespace
