// The settings window's load look-ups and control rules.

#include "platform/linux/posixfilesystem.h"
#include "settings/logic/mainlogic.h"
#include "support/fakeshellfolders.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A Programs folder holding the old folder with the given files.
void MakeOldFolder(const std::string &programs, std::initializer_list<std::string> files)
{
    // Missing parent folders are created too, so callers can name a Programs folder that does not
    // exist yet.
    const fs::path old = fs::path(programs) / kOldMenuFolder;
    fs::create_directories(old);
    for (const std::string &name : files)
        std::ofstream(old / name) << "[Desktop Entry]\n";
}

TEST(OldMenuEntries, BothEntriesAndTheEmptiedFolderGo)
{
    TempDir dir;
    PosixFileSystem files;
    FakeShellFolders folders;
    // With both folders known, the all-users one wins: its two entries and then the emptied folder
    // go, while the user's folder keeps its entry.
    folders.paths[ShellFolder::CommonPrograms] = dir.file("common");
    folders.paths[ShellFolder::Programs] = dir.file("user");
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
    // No all-users folder is set here, so the clean-up falls back to the user's own Programs
    // folder.
    folders.paths[ShellFolder::Programs] = dir.file("user");
    MakeOldFolder(dir.file("user"), {kOldReadmeEntry, kOldSettingsEntry, "notes.txt"});

    RemoveOldMenuEntries(folders, files);
    const fs::path old = fs::path(dir.file("user")) / kOldMenuFolder;
    EXPECT_FALSE(fs::exists(old / kOldReadmeEntry));
    EXPECT_FALSE(fs::exists(old / kOldSettingsEntry));
    // The clean-up deletes its two known entries by name and the folder only if nothing else is in
    // it.
    EXPECT_TRUE(fs::exists(old / "notes.txt"));
}

TEST(OldMenuEntries, NoProgramsFolderNoHarm)
{
    PosixFileSystem files;
    FakeShellFolders folders;
    // There is nothing to compare afterwards; the test passes if the calls return without throwing
    // when no folder is known.
    RemoveOldMenuEntries(folders, files);
    RemoveOldMenuEntries(FakeShellFolders{}, files);
}

TEST(ControlRules, StepAndFlip)
{
    // From 9 upwards the step goes to 0, so it is not a remainder: 12 gives 0, where 13 % 10 would
    // give 3. A negative number is simply raised by one.
    const int steps[][2] = {{0, 1}, {8, 9}, {9, 0}, {12, 0}, {-3, -2}};
    for (const auto &[from, to] : steps)
        EXPECT_EQ(StepCharacter(from), to) << from;
    EXPECT_EQ(FlipFrame(0), 1);
    EXPECT_EQ(FlipFrame(1), 0);
    // Not 1 - frame, which would give -6: a frame number out of range comes back to 0.
    EXPECT_EQ(FlipFrame(7), 0);
}

TEST(ControlRules, DigitFilter)
{
    // Blocked are the printable ASCII characters other than digits. The cases sit on the edges:
    // space and '~' are the first and last blocked, 0x1f and 0x7f just outside them, '/' and ':'
    // right beside '0' and '9'. Everything tried above ASCII passes, the full-width digit too.
    const std::pair<char32_t, bool> cases[] = {
        {U'0', true},  {U'9', true},  {U'\b', true}, {U'\t', true},  {U'\r', true},
        {0x1b, true},  {0x7f, true},  {0, true},     {U'a', false},  {U'Z', false},
        {U' ', false}, {U'-', false}, {U'/', false}, {U':', false},  {0x80, true},
        {U'５', true}, {U'ｱ', true},  {U'~', false}, {U'\x1f', true}};
    for (const auto &[code, passes] : cases)
        EXPECT_EQ(PassesDigitFilter(code), passes) << std::hex << std::uint32_t(code);
}

TEST(ControlRules, OptionShortcuts)
{
    EXPECT_EQ(ShortcutForKey('R', true), OptionShortcut::Random);
    EXPECT_EQ(ShortcutForKey('S', true), OptionShortcut::Exit);
    EXPECT_EQ(ShortcutForKey('W', true), OptionShortcut::Wave);
    EXPECT_EQ(ShortcutForKey('X', true), OptionShortcut::None);
    // The same key gives Wave when the second argument is true, so the key alone is not enough.
    EXPECT_EQ(ShortcutForKey('W', false), OptionShortcut::None);
}

} // namespace

// One edit of a name box: the text before it, the text it would leave, and whether it is let
// through.
struct NameChange {
    const char *what;
    const char *shown;
    const char *typed;
    bool allowed;
};

TEST(NameBoxes, TakeSixCharactersOfCodePage932)
{
    // The limit counts characters, not bytes, so six kanji fit. A longer stored name may keep its
    // length or shrink but not grow: 8 to 8 and 8 to 7 pass, 7 to 8 does not. Characters outside
    // the code page are accepted only if the box already held them, so a stored emoji does not
    // block other edits, yet a second, different one is refused.
    const NameChange cases[] = {
        {"six kanji", "", "山田太郎次郎", true},
        {"a seventh character", "山田太郎次郎", "山田太郎次郎a", false},
        {"six half-width katakana", "", "ｱｲｳｴｵｶ", true},
        {"characters of the code page's extensions", "", "①㈱髙", true},
        {"an emoji", "山", "山😀", false},
        {"a letter outside the code page", "", "é", false},
        {"a character beyond the basic plane", "", "𠀋", false},
        {"a stored emoji kept while shortening", "山😀田", "山😀", true},
        {"a stored emoji does not admit another", "山😀", "山😀🎉", false},
        {"a stored long name shortened", "ながいなまえです", "ながいなまえで", true},
        {"a stored long name lengthened", "ながいなまえで", "ながいなまえでx", false},
        {"a stored long name edited at its length", "ながいなまえです", "ながいなまえだす", true},
        {"emptied", "山田", "", true},
    };
    for (const NameChange &c : cases)
        EXPECT_EQ(NameChangeAllowed(c.shown, c.typed), c.allowed) << c.what;
}
