#pragma once
// The settings window's rules that need no window: the load's clean-up of old menu entries, the
// chooser's step and frame rules, the name boxes' and the one-digit boxes' input rules, the
// option shortcuts and the message for a missing user guide.
//
// In: the shell folders and the file service (load), key codes and character indices (controls).
// Out: decisions for the window's handlers.

#include <string>
#include <string_view>

class FileSystem;
class ShellFolders;

// The program's old folder in the Programs menu and the two entries removed from it at every load.
extern const char kOldMenuFolder[];    // "VANTO すずらん起動カウンター"
extern const char kOldReadmeEntry[];   // "README.desktop"
extern const char kOldSettingsEntry[]; // "すずらん起動カウンターの設定.desktop"

// Deletes the two old entries from the old folder of the Programs menu (the all-users folder when
// there is one, else the user's), then removes that folder, which stays when it holds anything
// else. Nothing happens without a Programs folder; failures are ignored.
void RemoveOldMenuEntries(const ShellFolders &folders, FileSystem &files);

// Characters a user may type into a name box, counted as the user sees them (code points).
constexpr std::size_t kNameLimit = 6;

// Whether a name box may change from shown to typed (both UTF-8): typed holds no more characters
// than kNameLimit or than shown, whichever is more (a longer name stored by other means stays
// whole and may be shortened, not lengthened), and every character of typed is one code page 932
// holds or one that shown holds already (a stored name keeps what it has while it is edited).
bool NameChangeAllowed(std::string_view shown, std::string_view typed);

// The chooser's step: 0, 1, ..., 9, then 0 again; a value of 9 or more becomes 0.
constexpr int StepCharacter(int index)
{
    return index >= 9 ? 0 : index + 1;
}

// The chooser's and viewer's two-frame animation: 0 becomes 1, anything else 0.
constexpr int FlipFrame(int frame)
{
    return frame == 0 ? 1 : 0;
}

// Whether a character typed into a one-digit box is let through: codes of 128 and above, the
// digits, and the control characters 0..31 and 127 pass; letters, punctuation and space do not.
constexpr bool PassesDigitFilter(char32_t code)
{
    return code >= 128 || (code >= U'0' && code <= U'9') || code < 32 || code == 127;
}

// The option a key pressed with Alt toggles (as a click on its label); Shift and Ctrl held as
// well make no difference. Without Alt, no option.
enum class OptionShortcut { None, Random, Exit, Wave };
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

// The message box text when the user guide "README.TXT" is found nowhere: it names the program's
// folder (UTF-8, as shown), where a copy of the guide would be found.
std::string MissingUserGuideText(const std::string &programFolder);
