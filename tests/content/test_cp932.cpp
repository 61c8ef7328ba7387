// Code page 932 lengths, encoding and cutting of UTF-8 texts.

#include "content/cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, LengthCountsOneByteForAsciiAndHalfWidthKanaTwoForTheRest)
{
    struct Case {
        std::string_view text;
        std::size_t bytes;
    };
    // The emoji has no code page 932 form and counts 1, the length of one "?". "Melﾎﾟﾌﾟﾗ" is three
    // ASCII letters and five half-width marks, together 8.
    const Case cases[] = {
        {"", 0},
        {"abc%1", 5},
        {"あ", 2},
        {"山田太郎", 8},
        {"ｱｲｳ", 3},
        {"Melﾎﾟﾌﾟﾗ", 8},
        {"☆…！", 6},
        {"😀", 1},
        {"a\xff"
         "b",
         3},
        {"\xe3\x81", 2},
        {"①Ⅱ", 4},
        // Each byte of a sequence that is no character is a "?" of its own.
        {"\xed\xa0\x80", 3},     // a surrogate
        {"\xe0\x81\x81", 3},     // an overlong "A"
        {"\xf4\x90\x80\x80", 4}, // beyond U+10FFFF
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Cp932Length(c.text), c.bytes) << c.text;
    }
}

TEST(Cp932, EncodeGivesTheBytesOrNothingForMissingCharacters)
{
    EXPECT_EQ(EncodeCp932("aあﾎﾟ"), std::string("a\x82\xa0\xce\xdf"));
    EXPECT_EQ(EncodeCp932(""), std::string());
    // Encoding does not fall back to "?" as the length does: one character without a code, or one
    // malformed byte, leaves the whole result without a value.
    EXPECT_FALSE(EncodeCp932("あ😀").has_value());
    EXPECT_FALSE(EncodeCp932("\xff").has_value());
    EXPECT_FALSE(EncodeCp932("\xe3\x81").has_value());
}

TEST(Cp932, PrefixNeverSplitsACharacter)
{
    struct Case {
        std::string_view text;
        std::size_t maxBytes;
        std::string_view prefix;
    };
    // The limit counts code page 932 bytes, while the prefix stays UTF-8. Five bytes hold two kana
    // of two bytes each and the fifth stays unused.
    const Case cases[] = {
        {"あいう", 6, "あいう"}, {"あいう", 5, "あい"}, {"あいう", 1, ""}, {"aあb", 2, "a"},
        {"aあb", 3, "aあ"},      {"😀あ", 1, "😀"},       {"", 4, ""},       {"abc", 0, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Cp932Prefix(c.text, c.maxBytes), c.prefix) << c.text << " " << c.maxBytes;
    }
}
