#pragma once
// The two readings of the voice selection mask `usewave`: ten characters, position i (0..9)
// belonging to character i. The readings differ only for a position that holds neither "0" nor
// "1" (a mask edited outside the program, or one shorter than ten characters, whose missing
// positions count as such a character). Characters after the tenth are never read.

#include <string>

// Character i's voice files are installed and checked for: the position does not hold "0".
// The voice copy and the missing-voice check before a save use this reading.
bool SelectedForFiles(const std::string &mask, int character);

// Character i's voices are played and her box starts ticked: the position holds "1".
// The selection dialog and the counter window use this reading.
bool SelectedForUse(const std::string &mask, int character);

// The mask the selection dialog writes: exactly ten characters, "1" for a selected character.
std::string MaskFromSelection(const bool (&selected)[10]);
