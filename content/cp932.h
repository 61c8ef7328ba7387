#pragma once
// Code page 932 measures of UTF-8 texts. The program keeps its texts in UTF-8, but every byte
// limit of a greeting, a name or a path is counted as if the text were stored in code page 932
// (Shift-JIS with the Windows extensions): one byte for ASCII and half-width katakana, two for
// everything else the code page holds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The code page 932 bytes of utf8, or nothing when utf8 is not valid UTF-8 or holds a character
// the code page lacks.
std::optional<std::string> EncodeCp932(std::string_view utf8);

// Number of bytes utf8 takes in code page 932. A character the code page lacks, and every byte
// that does not belong to a valid UTF-8 sequence, counts as one byte: the "?" a conversion puts
// in its place.
std::size_t Cp932Length(std::string_view utf8);

// The longest leading part of utf8 that ends at a character boundary and whose Cp932Length is at
// most maxBytes. A multi-byte character is never split.
std::string_view Cp932Prefix(std::string_view utf8, std::size_t maxBytes);
