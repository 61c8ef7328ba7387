/*
 * Reads and writes the voice selection mask; both readings go through one bounds-checked lookup
 * and differ only in the digit they test.
 */
#include "core/voicemask.h"

namespace {

// The character at position i, or '\0' (neither "0" nor "1") beyond the text.
char Position(const std::string &mask, int character)
{
    if (character < 0 || static_cast<std::size_t>(character) >= mask.size())
        return '\0';
    return mask[static_cast<std::size_t>(character)];
}

} // namespace

bool SelectedForFiles(const std::string &mask, int character)
{
    // With mask "10", character 2 yields NUL: selected for files, not for use.
    return Position(mask, character) != '0';
}

bool SelectedForUse(const std::string &mask, int character)
{
    return Position(mask, character) == '1';
}

std::string MaskFromSelection(const bool (&selected)[kCharacterCount])
{
    std::string mask;
    for (bool s : selected)
        mask += s ? '1' : '0';
    return mask;
}
