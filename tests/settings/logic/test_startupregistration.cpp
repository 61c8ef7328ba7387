// The Startup registration: where it is, the first-setup test, the menu item's toggle.

#include "core/settings.h"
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

// Checks how the Startup entry is located, reported and flipped. The first tests call plain
// functions over a temporary folder or a fake registry, where a regular file at the link path
// counts as a registration. The Toggle fixture then keeps one link path, real files and fake
// message boxes and shortcuts across successive calls, so what one call leaves on disk decides
// which question the next one asks.
const char kRegister[] = "ｽﾀｰﾄｱｯﾌﾟへ登録を行います。\nよろしいですか？";
const char kUnregister[] = "ｽﾀｰﾄｱｯﾌﾟの登録を取り消します。\nよろしいですか？";

TEST(StartupLinkPath, TheEntryInTheStartupFolder)
{
    EXPECT_EQ(StartupLinkPath(std::string("/home/u/.config/autostart")),
              "/home/u/.config/autostart/すずらん起動カウンター.desktop");
    // A missing folder and an empty folder name both give an empty path, so no entry directly
    // under the root is ever named.
    EXPECT_EQ(StartupLinkPath(std::nullopt), "");
    EXPECT_EQ(StartupLinkPath(std::string()), "");
}

// The registered state is the shortcut service's answer (the desktops' own), not whether a file
// lies at the link path: an entry there may be switched off, and an all-users entry may count
// where the user's folder holds nothing.
TEST(StartupState, FoundMissingOrAsTheDesktopsStartIt)
{
    TempDir dir;
    FakeShortcuts shortcuts;
    FakeShellFolders folders;
    FakeProgramPaths paths;
    paths.access = {true, false};

    StartupState none = FindStartupState(folders, shortcuts, paths);
    EXPECT_FALSE(none.folderFound);
    EXPECT_EQ(none.linkPath, "");
    EXPECT_FALSE(none.registered);

    folders.paths[ShellFolder::Startup] = dir.path();
    StartupState user = FindStartupState(folders, shortcuts, paths);
    EXPECT_TRUE(user.folderFound);
    EXPECT_EQ(user.linkPath, dir.file("すずらん起動カウンター.desktop"));
    EXPECT_FALSE(user.registered);

    dir.write("すずらん起動カウンター.desktop", "[Desktop Entry]\nHidden=true\n");
    EXPECT_FALSE(FindStartupState(folders, shortcuts, paths).registered)
        << "an entry the desktop switched off";
    fs::remove(user.linkPath);
    shortcuts.starting.insert(user.linkPath);
    EXPECT_TRUE(FindStartupState(folders, shortcuts, paths).registered)
        << "nothing of the user's over an all-users entry";

    folders.paths[ShellFolder::CommonStartup] = dir.file("common");
    StartupState common = FindStartupState(folders, shortcuts, paths);
    EXPECT_EQ(common.linkPath, dir.file("common/すずらん起動カウンター.desktop"));
    EXPECT_FALSE(common.registered);
}

// The all-users folder, though writable, serves only a program that the administrator owns and
// no one else may change; any other is registered in the user's own folder, whoever runs it.
TEST(StartupState, AllUsersOnlyForAProgramNoOneElseMayChange)
{
    FakeShellFolders folders;
    folders.paths[ShellFolder::CommonStartup] = "/etc/xdg/autostart";
    folders.paths[ShellFolder::Startup] = "/root/.config/autostart";
    FakeShortcuts shortcuts;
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
        const StartupState state = FindStartupState(folders, shortcuts, paths);
        EXPECT_TRUE(state.folderFound) << row.name;
        EXPECT_EQ(state.linkPath, std::string(row.folder) + "/" + kStartupEntryName) << row.name;
    }
    FakeProgramPaths unknown;
    EXPECT_EQ(FindStartupState(folders, shortcuts, unknown).linkPath,
              std::string("/root/.config/autostart/") + kStartupEntryName)
        << "nothing known about the program";
}

TEST(StartupFirstSetup, ReadsNoMoreThanItNeeds)
{
    MemoryRegistry registry;
    EXPECT_TRUE(IsFirstSetup(registry));
    EXPECT_FALSE(registry.keys.count(kProgramKey)); // opened without creation
    // A stored 0 already ends the first setup, so it is the value's presence that counts, not a
    // nonzero number.
    registry.keys[kProgramKey]["RIGHT"] = std::int32_t(0);
    EXPECT_FALSE(IsFirstSetup(registry));
    // The key itself remains but is empty, and the sibling's value alone does not end the first
    // setup.
    registry.keys[kProgramKey].clear();
    registry.keys[kSiblingKey]["integrate"] = std::int32_t(2);
    EXPECT_TRUE(IsFirstSetup(registry));
}

// The menu item's toggle and the first save's offer over a Startup folder in a temporary folder.
class Toggle : public ::testing::Test {
  protected:
    std::optional<bool> toggle(MsgResult answer)
    {
        messages.answers = {answer};
        return ToggleStartup(link, "title", messages, shortcuts, paths);
    }
    // Whether the first save's offer asks (answered No).
    bool offers()
    {
        const std::size_t before = messages.shown.size();
        messages.answers = {MsgResult::No};
        OfferStartupAtFirstSetup(link, "title", registry, messages, shortcuts, paths);
        return messages.shown.size() > before;
    }

    TempDir dir;
    FakeMessageBoxes messages;
    FakeShortcuts shortcuts;
    FakeProgramPaths paths;
    MemoryRegistry registry;
    // Built from dir, which must therefore stay declared above it, as members are initialised in
    // declaration order.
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
    EXPECT_TRUE(shortcuts.removals.empty());

    EXPECT_EQ(toggle(MsgResult::Yes), false);
    ASSERT_EQ(shortcuts.removals.size(), 1u);
    EXPECT_EQ(shortcuts.removals[0].linkPath, link);
    EXPECT_EQ(shortcuts.removals[0].target, paths.executable);
    EXPECT_EQ(shortcuts.removals[0].arguments, "/C");
    EXPECT_FALSE(shortcuts.startsAtLogin(link));

    ASSERT_EQ(messages.shown.size(), 4u);
    const char *questions[] = {kRegister, kRegister, kUnregister, kUnregister};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(messages.shown[i].text, questions[i]) << i;
        EXPECT_EQ(messages.shown[i].title, "title");
        EXPECT_EQ(messages.shown[i].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages.shown[i].icon, MsgIcon::Warning);
    }
}

// What the desktops start decides, not what lies at the link path: an entry the desktop's own
// settings switched off is registered anew over, an all-users entry with nothing of the user's
// is removed (the service switches it off for the user), and the menu and the offer agree.
TEST_F(Toggle, TheMenuAndTheOfferFollowWhatTheDesktopsStart)
{
    struct Case {
        const char *what;
        const char *atLink; // "entry", "folder" or nothing
        bool starting;
    };
    const Case cases[] = {
        {"an entry switched off", "entry", false},
        {"an all-users entry alone", nullptr, true},
        {"a folder at the link path", "folder", false},
        {"a folder over an all-users entry", "folder", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(link);
        if (c.atLink && std::string_view(c.atLink) == "entry")
            dir.write(kStartupEntryName, "[Desktop Entry]\nHidden=true\n");
        else if (c.atLink)
            fs::create_directories(link);
        shortcuts = FakeShortcuts();
        if (c.starting)
            shortcuts.starting.insert(link);
        messages.shown.clear();

        EXPECT_EQ(offers(), !c.starting);
        EXPECT_EQ(toggle(MsgResult::Yes), !c.starting);
        EXPECT_EQ(messages.shown.back().text, c.starting ? kUnregister : kRegister);
        EXPECT_EQ(shortcuts.calls.size(), c.starting ? 0u : 1u);
        EXPECT_EQ(shortcuts.removals.size(), c.starting ? 1u : 0u);
    }
}

TEST_F(Toggle, AFailedWriteIsNotReported)
{
    shortcuts.fail = true;
    EXPECT_EQ(toggle(MsgResult::Yes), true);
    EXPECT_EQ(messages.shown.at(0).text, kRegister);
    shortcuts.starting.insert(link);
    EXPECT_EQ(toggle(MsgResult::Yes), false);
    EXPECT_TRUE(shortcuts.startsAtLogin(link));
}

} // namespace
