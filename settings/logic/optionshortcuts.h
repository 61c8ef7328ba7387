#pragma once
// The settings window's option shortcuts: Alt with a letter toggles an option as a click on its
// label does.
//
// In: the letter of the key and whether Alt is held. Out: the option to toggle.

enum class OptionShortcut { None, Random, Exit, Wave };

// The option a key pressed with Alt toggles; Shift and Ctrl held as well make no difference.
// Without Alt, no option.
constexpr OptionShortcut ShortcutForKey(char letter, bool alt)
{
    if (!alt)
        return OptionShortcut::None;
    switch (letter) {
    case 'R':
        return OptionShortcut::Random;
    case 'S':
        return OptionShortcut::Exit;
    case 'W':
        return OptionShortcut::Wave;
    default:
        return OptionShortcut::None;
    }
}
