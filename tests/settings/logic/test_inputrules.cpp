// The input rules of the name boxes and the one-digit boxes.

#include "settings/logic/inputrules.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(DigitBoxes, DigitsAndControlCharactersPass)
{
    // Among these codes, those from the space to '~' pass only as digits, with '/' and ':' as the
    // neighbours on either side of them. Control characters and codes from 0x7f up pass,
    // full-width digits included.
    const std::pair<char32_t, bool> cases[] = {
        {U'0', true},  {U'9', true},  {U'\b', true}, {U'\t', true},  {U'\r', true},
        {0x1b, true},  {0x7f, true},  {0, true},     {U'a', false},  {U'Z', false},
        {U' ', false}, {U'-', false}, {U'/', false}, {U':', false},  {0x80, true},
        {U'５', true}, {U'ｱ', true},  {U'~', false}, {U'\x1f', true}};
    for (const auto &[code, passes] : cases)
        EXPECT_EQ(PassesDigitFilter(code), passes) << std::hex << std::uint32_t(code);
}

// Both texts are the box's whole content, before and after the change, not just the characters
// typed.
struct NameChange {
    const char *what;
    const char *shown;
    const char *typed;
    bool allowed;
};

TEST(NameBoxes, TakeSixCharactersOfCodePage932)
{
    // A text already over the limit may shrink or keep its length but not grow: 8 characters to 7
    // or to another 8 pass, 7 to 8 does not. Likewise an emoji already shown may stay, while a new
    // one is refused.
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
