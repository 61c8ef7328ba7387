// The shared text rules: the UTF-8 reading every caller uses, ASCII letter case and prefixes.

#include "core/text.h"

#include <gtest/gtest.h>

namespace {

// Validity has to be read from length, not code: NUL is a valid character with code 0 and length
// 1, while a bad sequence gives 0 for both.
struct Utf8Case {
    const char *what;
    std::string_view bytes;
    char32_t code;      // of the first character; 0 when it is not valid
    std::size_t length; // of the first character, the whole text; 0 when it starts nothing valid
};

TEST(Utf8, FirstCharacterOfGoodAndBadSequences)
{
    using namespace std::string_view_literals;
    // The rows sit on both sides of each limit. C2 80 decodes to 2 * 64 + 0 = 0x80, the first code
    // needing two bytes; C1 BF would give 1 * 64 + 63 = 0x7F, which fits one byte and is therefore
    // overlong. The sv suffix keeps the NUL row one byte long, where a plain C string would end at
    // once.
    const Utf8Case cases[] = {
        {"ASCII", "A"sv, U'A', 1},
        {"NUL", "\0"sv, 0, 1},
        {"largest one-byte", "\x7F"sv, 0x7F, 1},
        {"smallest two-byte", "\xC2\x80"sv, 0x80, 2},
        {"largest two-byte", "\xDF\xBF"sv, 0x7FF, 2},
        {"smallest three-byte", "\xE0\xA0\x80"sv, 0x800, 3},
        {"hiragana", "あ"sv, U'あ', 3},
        {"half-width katakana", "ｱ"sv, U'ｱ', 3},
        {"last before the surrogates", "\xED\x9F\xBF"sv, 0xD7FF, 3},
        {"first after the surrogates", "\xEE\x80\x80"sv, 0xE000, 3},
        {"largest three-byte", "\xEF\xBF\xBF"sv, 0xFFFF, 3},
        {"smallest four-byte", "\xF0\x90\x80\x80"sv, 0x10000, 4},
        {"emoji", "😀"sv, U'😀', 4},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF"sv, 0x10FFFF, 4},
        {"stray continuation byte", "\x80"sv, 0, 0},
        {"overlong two-byte C0", "\xC0\xAF"sv, 0, 0},
        {"overlong two-byte C1", "\xC1\xBF"sv, 0, 0},
        {"overlong three-byte", "\xE0\x9F\xBF"sv, 0, 0},
        {"overlong three-byte of NUL", "\xE0\x80\x80"sv, 0, 0},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF"sv, 0, 0},
        {"high surrogate", "\xED\xA0\x80"sv, 0, 0},
        {"low surrogate", "\xED\xBF\xBF"sv, 0, 0},
        {"surrogate pair as two sequences", "\xED\xA0\xBD\xED\xB8\x80"sv, 0, 0},
        {"U+110000", "\xF4\x90\x80\x80"sv, 0, 0},
        {"lead F5", "\xF5\x80\x80\x80"sv, 0, 0},
        {"lead F8 (five-byte form)", "\xF8\x88\x80\x80\x80"sv, 0, 0},
        {"lead FF", "\xFF"sv, 0, 0},
        {"two-byte cut at the end", "\xC3"sv, 0, 0},
        {"three-byte cut at the end", "\xE3\x81"sv, 0, 0},
        {"four-byte cut at the end", "\xF0\x9F\x98"sv, 0, 0},
        {"continuation replaced by ASCII", "\xE3\x41\x82"sv, 0, 0},
        {"continuation replaced by a lead", "\xE3\xE3\x81\x82"sv, 0, 0},
    };
    for (const Utf8Case &c : cases) {
        const Utf8Character read = Utf8CharacterAt(c.bytes, 0);
        EXPECT_EQ(read.length, c.length) << c.what;
        EXPECT_EQ(std::uint32_t(read.code), std::uint32_t(c.code)) << c.what;
        // This holds because each good row is exactly one character, so the validity of the whole
        // text matches that of its first character.
        EXPECT_EQ(IsValidUtf8(c.bytes), c.length != 0) << c.what;
    }
}

TEST(Utf8, ReadsFromTheGivenPosition)
{
    EXPECT_EQ(Utf8CharacterAt("あい", 0).length, 3u) << "only the first character is read";
    // The offsets are 0 for the letter, 1 and 2 for a two-byte character, 3 and 4 for a three-byte
    // one without its last byte. C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    const std::string_view text = "a\xC3\xA9\xE3\x81";
    EXPECT_EQ(Utf8CharacterAt(text, 1).length, 2u);
    EXPECT_EQ(std::uint32_t(Utf8CharacterAt(text, 1).code), 0xE9u);
    EXPECT_EQ(Utf8CharacterAt(text, 2).length, 0u) << "a continuation byte starts nothing";
    EXPECT_EQ(Utf8CharacterAt(text, 3).length, 0u) << "cut short at the end of the text";
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("山田 ｱｲｳ 😀"));
    // One bad sequence spoils the whole text, even after valid characters.
    EXPECT_FALSE(IsValidUtf8("山田\xED\xA0\x80"));
}

TEST(AsciiCase, OnlyAsciiLettersFold)
{
    EXPECT_EQ(AsciiLower("NOON\\YUK00101.WAV"), "noon\\yuk00101.wav");
    // These four characters stand directly before and after the ranges A-Z and a-z, so a range
    // check that is off by one shows here.
    EXPECT_EQ(AsciiLower("@[`{ÀÉ"), "@[`{ÀÉ") << "neighbours of the letters and non-ASCII stay";
    EXPECT_TRUE(EqualIgnoringAsciiCase("Wave", "wAVE"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("Wave", "Waves"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("É", "é")) << "no folding beyond ASCII";
    // The two codes, 0x40 and 0x60, differ by 0x20 just as a letter's two cases do; a comparison
    // that ignores that bit without checking for letters would call them equal.
    EXPECT_FALSE(EqualIgnoringAsciiCase("@", "`"));
}

TEST(Prefix, StartsWithIsByteForByte)
{
    EXPECT_TRUE(StartsWith("dword:00000001", "dword:"));
    EXPECT_TRUE(StartsWith("hex", ""));
    // The text is shorter than the prefix, which must give false without reading past its end.
    EXPECT_FALSE(StartsWith("hex", "hex(2):"));
    EXPECT_FALSE(StartsWith("DWORD:1", "dword:"));
}

} // namespace
