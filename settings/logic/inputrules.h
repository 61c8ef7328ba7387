#pragma once
// What the settings window's boxes let the user type: the name boxes' rule and the one-digit
// boxes' filter.
//
// In: the text shown and the text typed (UTF-8), or a typed character's code. Out: whether the
// box takes it.

#include <cstddef>
#include <string_view>

// Characters a user may type into a name box, counted as the user sees them (code points).
constexpr std::size_t kNameLimit = 6;

// Whether a name box may change from shown to typed (both UTF-8): typed holds no more characters
// than kNameLimit or than shown, whichever is more (a longer name stored by other means stays
// whole and may be shortened, not lengthened), and every character of typed is one code page 932
// holds or one that shown holds already (a stored name keeps what it has while it is edited). A
// byte that starts no valid UTF-8 character is a character of its own.
bool NameChangeAllowed(std::string_view shown, std::string_view typed);

// Whether a character typed into a one-digit box is let through: codes of 128 and above, the
// digits, and the control characters 0..31 and 127 pass; letters, punctuation and space do not.
constexpr bool PassesDigitFilter(char32_t code)
{
    return code >= 128 || (code >= U'0' && code <= U'9') || code < 32 || code == 127;
}
