#pragma once
// The two readings of the voice selection mask `usewave`: kCharacterCount characters, position i
// belonging to character i. The readings differ only for a position that holds neither "0" nor
// "1" (a mask edited outside the program, or one shorter than kCharacterCount, whose missing
// positions count as such a character). Characters after the last character's are never read.

#include "content/tables.h"

#include <array>
#include <string>

// The mask that selects every character for files and for use ("1" at every position), ended by
// a NUL: the setting's default.
inline constexpr std::array<char, kCharacterCount + 1> kEveryCharacterMask = [] {
    std::array<char, kCharacterCount + 1> mask{};
    for (int i = 0; i < kCharacterCount; ++i)
        mask[i] = '1';
    return mask;
}();

// Character i's voice files are installed and checked for: the position does not hold "0".
// The voice copy and the missing-voice check before a save use this reading.
bool SelectedForFiles(const std::string &mask, int character);

// Character i's voices are played and her box starts ticked: the position holds "1".
// The selection dialog and the counter window use this reading.
bool SelectedForUse(const std::string &mask, int character);

// The mask the selection dialog writes: exactly kCharacterCount characters, "1" for a selected
// character.
std::string MaskFromSelection(const bool (&selected)[kCharacterCount]);
