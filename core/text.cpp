/*
 * Decodes and checks UTF-8 one character at a time, and folds ASCII letter case byte by byte.
 * Bytes of multi-byte characters lie outside A..Z, so folding leaves them intact.
 */
#include "core/text.h"

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t shortest = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards only codes beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, shortest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, shortest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, shortest = 0x10000;
    } else {
        return {};
    }
    if (text.size() - pos < length)
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80)
            return {};
        // Each continuation byte adds six bits: E5 B1 B1 goes from 5 to 0x171 to U+5C71.
        code = (code << 6) | (next & 0x3F);
    }
    // Catches what the lead byte alone cannot show: E0 80 80 decodes to 0, below 0x800.
    if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8CharacterAt(text, pos).length;
        // Must end the walk, since a length of 0 would never advance pos.
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = AsciiLower(c);
    return out;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}
