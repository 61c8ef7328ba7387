// Removing the installed voice files.

#include "content/tables.h"
#include "fakes/fakemessageboxes.h"
#include "fakes/tempdir.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/services.h"
#include "voice/waveremoval.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Fixture for the uninstall. SetUp gives every voice folder one .wav and one .WAV file, and each
// test adds its exceptions before calling uninstall() with the scripted answer.
class WaveRemoval : public ::testing::Test {
  protected:
    void SetUp() override
    {
        wavedir = dir.path() + "/WAVE";
        for (std::string_view folder : VoiceFolders) {
            fs::create_directories(wavedir + "/" + std::string(folder));
            put(std::string(folder) + "/ABC00101.wav");
            put(std::string(folder) + "/ABC00102.WAV");
        }
        // The services hold pointers to fixture members, which therefore have to outlive each
        // call.
        services.files = &files;
        services.messages = &messages;
    }
    // Opening the stream does not create folders, so the folder in the name must exist already.
    void put(const std::string &name) { std::ofstream(wavedir + "/" + name) << "RIFF"; }
    // True means that the user agreed and the removal ran, not that everything is gone.
    bool uninstall(MsgResult answer)
    {
        messages.answers = {answer};
        return UninstallVoices(services, "すずらん起動カウンターの設定", wavedir);
    }
    TempDir dir;
    std::string wavedir;
    PosixFileSystem files;
    FakeMessageBoxes messages;
    Services services;
};

TEST_F(WaveRemoval, NoTouchesNothing)
{
    EXPECT_FALSE(uninstall(MsgResult::No));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "すずらん起動カウンターの設定");
    EXPECT_EQ(messages.shown[0].text, "WAVEファイルをアンインストールしますか？");
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    EXPECT_TRUE(fs::exists(wavedir + "/NOON/ABC00101.wav"));
}

TEST_F(WaveRemoval, EveryCaseOfWavReadOnlyAndLooseFilesGoWithTheFolders)
{
    put("NOON/MIXED001.Wav");
    put("TEL/READONLY.wav");
    fs::permissions(wavedir + "/TEL/READONLY.wav", fs::perms::owner_read);
    // This one lies in the voice folder itself; left behind, it would keep that folder from being
    // removed.
    put("LOOSE001.wav");
    EXPECT_TRUE(uninstall(MsgResult::Yes));
    EXPECT_FALSE(fs::exists(wavedir));
}

TEST_F(WaveRemoval, FoldersHoldingAnythingElseStay)
{
    std::ofstream(wavedir + "/EVENT/notes.txt") << "mine";
    // A directory whose name matches the pattern: it must survive, and it keeps WORK from being
    // empty.
    fs::create_directory(wavedir + "/WORK/X.WAV");
    fs::create_directory(wavedir + "/MINE");
    EXPECT_TRUE(uninstall(MsgResult::Yes));
    EXPECT_TRUE(fs::exists(wavedir + "/EVENT/notes.txt"));
    EXPECT_FALSE(fs::exists(wavedir + "/EVENT/ABC00101.wav"));
    EXPECT_TRUE(fs::is_directory(wavedir + "/WORK/X.WAV"));
    EXPECT_FALSE(fs::exists(wavedir + "/WORK/ABC00102.WAV"));
    // MINE is empty yet stays, as it is not one of the voice folders.
    EXPECT_TRUE(fs::is_directory(wavedir + "/MINE"));
    EXPECT_FALSE(fs::exists(wavedir + "/NOON"));
    EXPECT_TRUE(fs::is_directory(wavedir));
}

TEST_F(WaveRemoval, AMissingOrEmptyVoiceFolderStillCountsAsRun)
{
    wavedir = dir.path() + "/nowhere";
    EXPECT_TRUE(uninstall(MsgResult::Yes));
    // An empty path must do nothing; the check below confirms that the real voice folder is
    // untouched.
    wavedir.clear();
    EXPECT_TRUE(uninstall(MsgResult::Yes));
    EXPECT_TRUE(fs::exists(dir.path() + "/WAVE/NOON/ABC00101.wav"));
}

TEST(DeleteWaveFolder, OnlyWaveFilesDirectlyInTheFolder)
{
    TempDir dir;
    PosixFileSystem files;
    fs::create_directories(dir.path() + "/f/sub");
    std::ofstream(dir.path() + "/f/sub/inner.wav") << "x";
    // Only the end of the name counts, so ".wav" in the middle does not match.
    std::ofstream(dir.path() + "/f/a.wav.txt") << "x";
    // std::filesystem reports no extension for a name that is just ".wav", so a check built on
    // extension() would miss this file.
    std::ofstream(dir.path() + "/f/.wav") << "x";
    std::ofstream(dir.path() + "/f/b.WAV") << "x";
    DeleteWaveFolder(files, dir.path() + "/f");
    EXPECT_TRUE(fs::exists(dir.path() + "/f/sub/inner.wav"));
    EXPECT_TRUE(fs::exists(dir.path() + "/f/a.wav.txt"));
    EXPECT_FALSE(fs::exists(dir.path() + "/f/.wav"));
    EXPECT_FALSE(fs::exists(dir.path() + "/f/b.WAV"));
}

} // namespace
