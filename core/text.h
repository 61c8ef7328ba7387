#pragma once
// Byte-string rules shared by the whole program: reading UTF-8 one character at a time, ASCII
// letter case, prefixes. The texts are the program's UTF-8 strings (names, paths, settings
// values); nothing here depends on the locale.

#include <cstddef>
#include <string>
#include <string_view>

// One character read from UTF-8 text: its code point and the number of bytes it takes.
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0; // 1..4; 0 when the bytes there are no valid character
};

// The character whose sequence starts at text[pos] (pos < text.size()). A valid sequence is
// complete, in its shortest form, and names a code point of at most U+10FFFF that is not a
// surrogate (U+D800..U+DFFF); anything else (a stray continuation byte, a lead byte cut short or
// followed by too few continuation bytes, an overlong form, a surrogate, a code point beyond
// U+10FFFF) gives length 0, and the caller takes the one byte at pos by itself.
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t pos);

// True when the whole of text is valid UTF-8 by the rule of Utf8CharacterAt.
bool IsValidUtf8(std::string_view text);

// c with A..Z turned into a..z; every other byte as it is.
constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// text with every A..Z turned into a..z.
std::string AsciiLower(std::string_view text);

// True when a and b are the same bytes once A..Z are taken as a..z.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when text begins with prefix, byte for byte (an empty prefix always).
constexpr bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
