// The option shortcuts of the settings window.

#include "settings/logic/optionshortcuts.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionShortcuts, AltWithItsLetterOnly)
{
    EXPECT_EQ(ShortcutForKey('R', true), OptionShortcut::Random);
    EXPECT_EQ(ShortcutForKey('S', true), OptionShortcut::Exit);
    EXPECT_EQ(ShortcutForKey('W', true), OptionShortcut::Wave);
    // X shows a letter without a shortcut. W without Alt gives None although the same letter with
    // Alt gives Wave above.
    EXPECT_EQ(ShortcutForKey('X', true), OptionShortcut::None);
    EXPECT_EQ(ShortcutForKey('W', false), OptionShortcut::None);
}

} // namespace
