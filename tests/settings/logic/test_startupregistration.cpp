// The Startup registration: where it is, the first-setup test, the menu item's toggle.

#include "core/settings.h"
#include "platform/linux/posixfilesystem.h"
#include "settings/logic/startupregistration.h"
#include "support/fakemessageboxes.h"
#include "support/fakeprogrampaths.h"
#include "support/fakeshellfolders.h"
#include "support/fakeshortcuts.h"
#include "support/memoryregistry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char kRegister[] = "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？";
const char kUnregister[] = "ｽﾀｰﾄｱｯﾌﾟの登録を取り消します。\nよろしいですか？";

TEST(StartupLinkPath, TheEntryInTheStartupFolder)
{
    EXPECT_EQ(StartupLinkPath(std::string("/home/u/.config/autostart")),
              "/home/u/.config/autostart/すずらん起動カウンター.desktop");
    EXPECT_EQ(StartupLinkPath(std::nullopt), "");
    EXPECT_EQ(StartupLinkPath(std::string()), "");
}

TEST(StartupState, FoundRegisteredOrMissing)
{
    TempDir dir;
    PosixFileSystem files;
    FakeShellFolders folders;
    FakeProgramPaths paths;
    paths.access = {true, false};

    StartupState none = FindStartupState(folders, files, paths);
    EXPECT_FALSE(none.folderFound);
    EXPECT_EQ(none.linkPath, "");
    EXPECT_FALSE(none.registered);

    folders.paths[ShellFolder::Startup] = dir.path();
    StartupState user = FindStartupState(folders, files, paths);
    EXPECT_TRUE(user.folderFound);
    EXPECT_EQ(user.linkPath, dir.file("すずらん起動カウンター.desktop"));
    EXPECT_FALSE(user.registered);

    dir.write("すずらん起動カウンター.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(FindStartupState(folders, files, paths).registered);

    fs::create_directories(dir.file("common/すずらん起動カウンター.desktop"));
    folders.paths[ShellFolder::CommonStartup] = dir.file("common");
    StartupState common = FindStartupState(folders, files, paths);
    EXPECT_EQ(common.linkPath, dir.file("common/すずらん起動カウンター.desktop"));
    EXPECT_FALSE(common.registered) << "a folder at the link path is no registration";
}

// The all-users folder, though writable, serves only a program that the administrator owns and
// no one else may change; any other is registered in the user's own folder, whoever runs it.
TEST(StartupState, AllUsersOnlyForAProgramNoOneElseMayChange)
{
    FakeShellFolders folders;
    folders.paths[ShellFolder::CommonStartup] = "/etc/xdg/autostart";
    folders.paths[ShellFolder::Startup] = "/root/.config/autostart";
    PosixFileSystem files;
    struct Row {
        const char *name;
        ProgramFolderAccess access;
        const char *folder;
    };
    const Row rows[] = {
        {"the administrator's, writable by no one else", {true, false}, "/etc/xdg/autostart"},
        {"the administrator's, writable by others", {true, true}, "/root/.config/autostart"},
        {"another user's", {false, false}, "/root/.config/autostart"},
        {"another user's, writable by others", {false, true}, "/root/.config/autostart"},
    };
    for (const Row &row : rows) {
        FakeProgramPaths paths;
        paths.access = row.access;
        const StartupState state = FindStartupState(folders, files, paths);
        EXPECT_TRUE(state.folderFound) << row.name;
        EXPECT_EQ(state.linkPath, std::string(row.folder) + "/" + kStartupEntryName) << row.name;
    }
    FakeProgramPaths unknown;
    EXPECT_EQ(FindStartupState(folders, files, unknown).linkPath,
              std::string("/root/.config/autostart/") + kStartupEntryName)
        << "nothing known about the program";
}

TEST(StartupFirstSetup, ReadsNoMoreThanItNeeds)
{
    MemoryRegistry registry;
    EXPECT_TRUE(IsFirstSetup(registry));
    EXPECT_FALSE(registry.keys.count(kProgramKey)); // opened without creation
    registry.keys[kProgramKey]["RIGHT"] = std::int32_t(0);
    EXPECT_FALSE(IsFirstSetup(registry));
    registry.keys[kProgramKey].clear();
    registry.keys[kSiblingKey]["integrate"] = std::int32_t(2);
    EXPECT_TRUE(IsFirstSetup(registry));
}

// The menu item's toggle over a Startup folder in a temporary folder.
class Toggle : public ::testing::Test {
  protected:
    std::optional<bool> toggle(MsgResult answer)
    {
        messages.answers = {answer};
        return ToggleStartup(link, "title", files, messages, shortcuts, paths);
    }

    TempDir dir;
    PosixFileSystem files;
    FakeMessageBoxes messages;
    FakeShortcuts shortcuts;
    FakeProgramPaths paths;
    std::string link = dir.file(kStartupEntryName);
};

TEST_F(Toggle, RegistersAndUnregistersOnYesOnly)
{
    EXPECT_EQ(toggle(MsgResult::No), std::nullopt);
    EXPECT_TRUE(shortcuts.calls.empty());

    EXPECT_EQ(toggle(MsgResult::Yes), true);
    ASSERT_EQ(shortcuts.calls.size(), 1u);
    EXPECT_EQ(shortcuts.calls[0].linkPath, link);
    EXPECT_EQ(shortcuts.calls[0].target, paths.executable);
    EXPECT_EQ(shortcuts.calls[0].arguments, "/C");

    EXPECT_EQ(toggle(MsgResult::No), std::nullopt);
    EXPECT_TRUE(fs::exists(link));

    EXPECT_EQ(toggle(MsgResult::Yes), false);
    EXPECT_FALSE(fs::exists(link));

    ASSERT_EQ(messages.shown.size(), 4u);
    const char *questions[] = {kRegister, kRegister, kUnregister, kUnregister};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(messages.shown[i].text, questions[i]) << i;
        EXPECT_EQ(messages.shown[i].title, "title");
        EXPECT_EQ(messages.shown[i].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages.shown[i].icon, MsgIcon::Warning);
    }
}

TEST_F(Toggle, AFolderAtTheLinkPathIsNoRegistration)
{
    fs::create_directories(link);
    shortcuts.fail = true;
    EXPECT_EQ(toggle(MsgResult::Yes), true) << "a failed write is not reported";
    EXPECT_EQ(messages.shown.at(0).text, kRegister);
    EXPECT_TRUE(fs::is_directory(link));
}

} // namespace
