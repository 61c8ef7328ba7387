// The voice mask readings, voice paths, voice file sets and the missing-voice check.

#include "content/tables.h"
#include "core/settings.h"
#include "core/voicefiles.h"
#include "core/voicemask.h"
#include "platform/linux/posixfilesystem.h"
#include "support/tempdir.h"
#include "support/voicefixture.h"

#include <gtest/gtest.h>

namespace {

// For files, a position counts unless it holds "0"; for use, it counts only when it holds "1".
// With "10", positions 2 to 9 are missing, so they are selected for files and not for use.
TEST(VoiceMask, TheTwoReadingsOfEachPosition)
{
    struct Case {
        std::string_view mask;
        std::string_view forFiles; // expected per character index, "1" = selected
        std::string_view forUse;
    } cases[] = {
        {"1111111111", "1111111111", "1111111111"},
        {"0000000000", "0000000000", "0000000000"},
        {"10", "1011111111", "1000000000"},         // short: missing positions are neither
        {"1x11111111", "1111111111", "1011111111"}, // a letter: files yes, use no
        {"0111111111000", "0111111111", "0111111111"},
        {"", "1111111111", "0000000000"},
    };
    for (const Case &c : cases) {
        // The loop indexes both expected strings up to kCharacterCount, so a row of the wrong
        // length has to stop the test first.
        ASSERT_EQ(c.forFiles.size(), std::size_t(kCharacterCount)) << c.mask;
        ASSERT_EQ(c.forUse.size(), std::size_t(kCharacterCount)) << c.mask;
        const std::string mask(c.mask);
        for (int i = 0; i < kCharacterCount; ++i) {
            EXPECT_EQ(SelectedForFiles(mask, i), c.forFiles[i] == '1') << c.mask << " at " << i;
            EXPECT_EQ(SelectedForUse(mask, i), c.forUse[i] == '1') << c.mask << " at " << i;
        }
    }
}

TEST(VoiceMask, SelectionWritesOnePositionPerCharacter)
{
    const bool none[kCharacterCount] = {};
    EXPECT_EQ(MaskFromSelection(none), std::string(kCharacterCount, '0'));
    bool some[kCharacterCount] = {};
    std::string expected(kCharacterCount, '0');
    // Both ends and an off-centre position are set, so a mask written in reverse would not match:
    // 3 would land on 6.
    for (int i : {0, 3, kCharacterCount - 1}) {
        some[i] = true;
        expected[i] = '1';
    }
    EXPECT_EQ(MaskFromSelection(some), expected);
    // Building the string from data() reads up to a terminating NUL, so this also needs the
    // constant to end right after its last "1".
    EXPECT_EQ(std::string(kEveryCharacterMask.data()), std::string(kCharacterCount, '1'));
}

TEST(VoicePath, ComposedWithSlashesAndRefusedWhenUnusable)
{
    // The entry brings its own leading backslash, which becomes the slash between folder and file;
    // nothing is added between them.
    EXPECT_EQ(VoicePath("/home/u/WAVE", "\\NOON\\YUK00101.wav"), "/home/u/WAVE/NOON/YUK00101.wav");
    EXPECT_EQ(VoicePath("/w", ""), std::nullopt);
    EXPECT_EQ(VoicePath("", "\\NOON\\YUK00101.wav"), std::nullopt); // would name /NOON/...

    const std::string entry = "\\NOON\\YUK00101.wav"; // 18 bytes
    // 241 + 18 = 259 bytes is the longest path accepted, and the next line's 260 is refused.
    EXPECT_TRUE(VoicePath(std::string(259 - 18, 'a'), entry));
    EXPECT_FALSE(VoicePath(std::string(260 - 18, 'a'), entry));
    // Kanji take two bytes in code page 932 (three in UTF-8): 120 * 2 + 1 + 18 = 259.
    std::string kanji;
    for (int i = 0; i < 120; ++i)
        kanji += "声";
    // In UTF-8 this folder alone takes 361 bytes, so accepting it shows that the limit is counted
    // in code page bytes.
    EXPECT_TRUE(VoicePath(kanji + "a", entry));
    EXPECT_FALSE(VoicePath(kanji + "ab", entry));
    // A character the code page lacks: the path is measured by its UTF-8 bytes.
    EXPECT_FALSE(VoicePath(std::string(238, 'a') + "😀", entry)); // 238 + 4 + 18 = 260
    EXPECT_TRUE(VoicePath(std::string(237, 'a') + "😀", entry));
}

TEST(VoiceFileSet, MessagesInOrderThenTheExitVoices)
{
    for (int i = 0; i < kCharacterCount; ++i) {
        const std::vector<std::string_view> set = VoiceFileSet(i);
        const MessageTable &table = MessageTables[i];
        const TCharacterRow &row = CharacterRows[i];
        ASSERT_FALSE(set.empty());
        // Empty voices are left out of the set, so it starts with voice2 when the first message
        // has no voice1.
        EXPECT_EQ(set.front(), table[0].voice1.empty() ? table[0].voice2 : table[0].voice1);
        for (std::string_view v : set)
            EXPECT_FALSE(v.empty());
        // The end entry's voices come right before the exit voices, which close the set.
        const int exits =
            static_cast<int>(std::count_if(std::begin(row.exitVoices), std::end(row.exitVoices),
                                           [](auto v) { return !v.empty(); }));
        // The sizes are unsigned, so a set smaller than exits would make the subtraction below
        // wrap to a huge index.
        ASSERT_GE(set.size(), static_cast<std::size_t>(exits));
        EXPECT_EQ(set[set.size() - exits], row.exitVoices[0]);
        const auto &end = table.endEntry();
        if (!end.voice1.empty()) {
            // The search stops before the exit voices, so a voice found only among those does not
            // count as the end entry's.
            EXPECT_NE(std::find(set.begin(), set.end() - exits, end.voice1), set.end() - exits);
        }
    }
}

// Each test starts with the voices of all characters installed in a temporary folder, then makes
// its own gaps. wavedir has to be set before install, which builds its paths from it.
class MissingVoices : public ::testing::Test {
  protected:
    void SetUp() override
    {
        settings.wavedir = dir.path() + "/WAVE";
        for (int i = 0; i < kCharacterCount; ++i)
            install(i);
    }
    void install(int character)
    {
        // Characters can share files; a shared one is simply written again. The dereference needs
        // a temporary folder short enough for VoicePath to accept.
        for (std::string_view entry : VoiceFileSet(character)) {
            const std::string path = *VoicePath(settings.wavedir, entry);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << "x";
        }
    }
    // Removes the entries of character that no other character names.
    void removeOwn(int character)
    {
        const auto own = voicefixture::OwnEntries(character, 0, kCharacterCount - 1);
        // With no entry of its own nothing would be removed and the gap would not exist. A failed
        // assertion leaves only this helper; the calling test runs on.
        ASSERT_FALSE(own.empty());
        for (std::string_view entry : own)
            std::filesystem::remove(*VoicePath(settings.wavedir, entry));
    }
    TempDir dir;
    PosixFileSystem files;
    TSettings settings;
};

TEST_F(MissingVoices, FirstSelectedCharacterWithAGap)
{
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), -1);
    // Removing 5 before 2 shows that the answer follows character order, not the order of removal.
    removeOwn(5);
    removeOwn(2);
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), 2);
    settings.usewave = "1101111111";
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), 5);
    settings.usewave = "11x1111111"; // neither "0" nor "1": selected for files
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), 2);
    // Positions 2 to 9 are missing from this mask, and missing positions count for files, so
    // character 2 is still checked.
    settings.usewave = "11";
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), 2);
    settings.usewave = "0000000000";
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), -1);
}

TEST_F(MissingVoices, OnlyAnExitVoiceMissingAndAFolderInPlaceOfAFile)
{
    // The answer 7 also depends on no lower character naming this exit voice, as the lowest one
    // with a gap is returned.
    const std::string exit = *VoicePath(settings.wavedir, CharacterRows[7].exitVoices[0]);
    std::filesystem::remove(exit);
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), 7);
    std::filesystem::create_directory(exit); // anything at the path counts as present
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), -1);
}

TEST_F(MissingVoices, APathOverTheLimitCountsAsMissingEvenWhenTheFileIsThere)
{
    // A name of 250 bytes stays under the 255 that Linux file systems commonly allow, while the
    // whole path goes over the 259-byte limit.
    settings.wavedir = dir.path() + "/" + std::string(250, 'w');
    std::string path = settings.wavedir;
    const std::vector<std::string_view> set = VoiceFileSet(0);
    // The path is composed by hand because VoicePath gives nothing for one this long.
    for (char c : set.front())
        path += c == '\\' ? '/' : c;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
    // With the file known to be there, the 0 below can come only from the length of the path.
    ASSERT_TRUE(files.exists(path));
    EXPECT_EQ(FirstMissingVoiceCharacter(files, settings), 0);
}

} // namespace
