// The clean-up of the old Programs menu entries at every load of the settings window.

#include "platform/linux/posixfilesystem.h"
#include "settings/logic/oldmenuentries.h"
#include "support/fakeshellfolders.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A Programs folder holding the old folder with the given files.
void MakeOldFolder(const std::string &programs, std::initializer_list<std::string> files)
{
    const fs::path old = fs::path(programs) / kOldMenuFolder;
    // Missing parent folders are created as well, so a test can name a Programs folder that does
    // not exist yet. Writing the files alone would not do, since an ofstream creates no folders.
    fs::create_directories(old);
    for (const std::string &name : files)
        std::ofstream(old / name) << "[Desktop Entry]\n";
}

TEST(OldMenuEntries, BothEntriesAndTheEmptiedFolderGo)
{
    TempDir dir;
    PosixFileSystem files;
    FakeShellFolders folders;
    folders.paths[ShellFolder::CommonPrograms] = dir.file("common");
    folders.paths[ShellFolder::Programs] = dir.file("user");
    // The all-users folder gets both entries, so that it ends up empty and can go too. The user's
    // folder gets one as a witness that must survive.
    MakeOldFolder(dir.file("common"), {kOldReadmeEntry, kOldSettingsEntry});
    MakeOldFolder(dir.file("user"), {kOldReadmeEntry});

    RemoveOldMenuEntries(folders, files);
    EXPECT_FALSE(fs::exists(fs::path(dir.file("common")) / kOldMenuFolder));
    EXPECT_TRUE(fs::exists(fs::path(dir.file("user")) / kOldMenuFolder / kOldReadmeEntry))
        << "the user's folder is only looked at without an all-users folder";
}

TEST(OldMenuEntries, AFileOfTheUsersKeepsTheFolder)
{
    TempDir dir;
    PosixFileSystem files;
    FakeShellFolders folders;
    // With no CommonPrograms path set, the clean-up falls to the user's folder, which the test
    // above saw left alone.
    folders.paths[ShellFolder::Programs] = dir.file("user");
    MakeOldFolder(dir.file("user"), {kOldReadmeEntry, kOldSettingsEntry, "notes.txt"});

    RemoveOldMenuEntries(folders, files);
    const fs::path old = fs::path(dir.file("user")) / kOldMenuFolder;
    EXPECT_FALSE(fs::exists(old / kOldReadmeEntry));
    EXPECT_FALSE(fs::exists(old / kOldSettingsEntry));
    EXPECT_TRUE(fs::exists(old / "notes.txt"));
}

// The real file service, recording every removal it is asked for.
class RecordingFileSystem : public PosixFileSystem {
  public:
    std::vector<std::string> removed;

    // The path is noted before the real removal runs, so an attempt that fails is recorded as
    // well.
    bool removeFile(const std::string &path) override
    {
        removed.push_back(path);
        return PosixFileSystem::removeFile(path);
    }
    bool removeDirectory(const std::string &path) override
    {
        removed.push_back(path);
        return PosixFileSystem::removeDirectory(path);
    }
};

TEST(OldMenuEntries, NoProgramsFolderNothingRemoved)
{
    TempDir dir;
    RecordingFileSystem files;
    FakeShellFolders folders;
    // Neither Programs folder has a path here. The old folder lies under Startup instead, where a
    // clean-up that fell back to another folder would find it.
    folders.paths[ShellFolder::Startup] = dir.file("startup");
    MakeOldFolder(dir.file("startup"), {kOldReadmeEntry});

    RemoveOldMenuEntries(folders, files);
    // The recorded calls also reveal an attempt on a path that does not exist, which would leave
    // no trace on the disc.
    EXPECT_EQ(files.removed, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(fs::path(dir.file("startup")) / kOldMenuFolder / kOldReadmeEntry));
}

} // namespace
