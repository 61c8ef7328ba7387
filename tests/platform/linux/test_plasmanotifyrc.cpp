/*
 * Checks the editing of KConfig text as plain string functions, then the desktop's start and exit
 * sounds set through such edits in a real file. Setting a sound notes in a SoundKept what the file
 * held before, and restoring from it undoes the change. The same SoundKept therefore has to pass
 * through every set and then to restore. The sounds in use are read from the user's file laid over
 * the system's defaults.
 */
#include "platform/linux/plasmanotifyrc.h"
#include "platform/linux/posixfilesystem.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

TEST(KConfigEdit, OnlyTheKeysLineChangesOrIsAdded)
{
    const struct {
        const char *what;
        std::string text;
        const char *group;
        const char *key;
        // No value removes the key's line, while an empty string still writes "K=".
        std::optional<std::string> raw;
        // The whole text is compared, so a change to any other line or line end fails too.
        std::string expected;
    } cases[] = {
        {"a value in place, blanks before = kept", "[a]\nAction = Popup\nX=1\n", "a", "Action",
         "Sound", "[a]\nAction =Sound\nX=1\n"},
        {"the last of a key's lines counts", "[a]\nK=1\nK=2\n", "a", "K", "3", "[a]\nK=1\nK=3\n"},
        {"a key of another group or locale is not it", "[b]\nK=1\n[a]\nK[de]=x\n\n[c]\nK=2\n", "a",
         "K", "v", "[b]\nK=1\n[a]\nK[de]=x\nK=v\n\n[c]\nK=2\n"},
        {"CRLF lines stay CRLF, a new line too", "[a]\r\nX=1\r\n\r\n[b]\r\n", "a", "K", "v",
         "[a]\r\nX=1\r\nK=v\r\n\r\n[b]\r\n"},
        {"a missing group at the end, after a line end of its own", "[b]\nX=1", "a", "K", "v",
         "[b]\nX=1\n[a]\nK=v\n"},
        {"a group at the end of a file without a last line end", "[a]\nX=1", "a", "K", "v",
         "[a]\nX=1\nK=v\n"},
        {"removal takes the line alone", "[a]\r\nK=1\r\nX=2\r\n", "a", "K", std::nullopt,
         "[a]\r\nX=2\r\n"},
        {"removal of what is missing changes nothing", "[b]\nK=1", "a", "K", std::nullopt,
         "[b]\nK=1"},
        {"an empty file gains the group", "", "a", "K", "", "[a]\nK=\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KConfigWithRawValue(c.text, c.group, c.key, c.raw), c.expected) << c.what;
}

TEST(KConfigEdit, ValuesEscapeAndUnescapeAsKConfigDoes)
{
    for (const std::string value : {"/a b/c.ogg", " lead", "trail ", "back\\slash", "tab\tnl\n"})
        EXPECT_EQ(KConfigUnescape(KConfigEscape(value)), value) << value;
    // Only the blanks at the ends become \s, since KConfig would trim them there; the one in the
    // middle stays.
    EXPECT_EQ(KConfigEscape(" a b "), "\\sa b\\s");
    // The raw value keeps its blanks and escapes, so that it can be written back byte for byte.
    EXPECT_EQ(KConfigRawValue("[a]\nK= v \n", "a", "K"), " v ");
    EXPECT_EQ(KConfigRawValue("[a]\nX=1\n", "a", "K"), std::nullopt);
}

namespace {

// Members are built in this order, and plasma needs dir and files before it. The share folder
// stands for the system's defaults and does not exist until a test makes it.
struct Notifyrc : ::testing::Test {
    TempDir dir;
    PosixFileSystem files;
    PlasmaNotifyrc plasma{files, dir.path(), {dir.path() + "/share"}};
    std::string file() const { return dir.file("plasma_workspace.notifyrc"); }
};

} // namespace

// What set and restore make of the user's file: the two sounds read back in between, and every
// byte as it was after.
TEST_F(Notifyrc, RestoreGivesBackEveryByteOfTheUsersFile)
{
    const char *texts[] = {
        "[Event/battery]\nAction=Popup\n\n[Event/exitkde]\nAction = Popup\nExecute=/bin/true\n\n"
        "[Event/warning]\nSound=/x y.ogg\n",
        "[Event/startkde]\r\nAction=Sound|Popup\r\nSound=/s/start.ogg\r\n\r\n[Other]\r\nK=v\r\n",
        "[Other]\nK=v", // neither group, no last line end
        "# a comment\n[Event/exitkde]\nSound=/old.ogg\nSound[de]=/alt.ogg\n",
        "",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        dir.write("plasma_workspace.notifyrc", text);
        ASSERT_TRUE(plasma.present());
        // A fresh one for each text, or the values of the text before would be restored into this
        // one.
        SoundKept kept;
        plasma.set(SoundEvent::Start, "", kept);
        plasma.set(SoundEvent::Exit, "/v/a b.wav", kept);
        plasma.set(SoundEvent::Exit, "/v/second.wav", kept); // kept keeps the first values
        const DesktopSoundsInUse now = plasma.inUse();
        EXPECT_EQ(now.start, "");
        EXPECT_EQ(now.exit, "/v/second.wav");
        // Had the second set of the exit sound replaced what was kept, "/v/a b.wav" would be
        // written here instead of the user's own value.
        plasma.restore(kept);
        EXPECT_EQ(dir.read("plasma_workspace.notifyrc"), text);
    }
}

TEST_F(Notifyrc, PresentOnlyWithAPlasmaConfigurationAndTheFileMadeForItGoesAgain)
{
    EXPECT_FALSE(plasma.present());
    // Any sign of a Plasma configuration is enough; the sounds' own file need not exist yet.
    dir.write("plasmashellrc", "[General]\n");
    ASSERT_TRUE(plasma.present());
    SoundKept kept;
    plasma.set(SoundEvent::Exit, "/v/bye.wav", kept);
    // Action is written along with Sound, because a sound file counts only where Action asks for a
    // sound. The start event was not set and gains no group.
    EXPECT_EQ(dir.read("plasma_workspace.notifyrc"),
              "[Event/exitkde]\nAction=Sound\nSound=/v/bye.wav\n");
    plasma.restore(kept);
    EXPECT_FALSE(files.exists(file()));
    EXPECT_EQ(dir.read("plasmashellrc"), "[General]\n");
}

TEST_F(Notifyrc, TheSystemsDefaultsApplyWhereTheUserSetsNothing)
{
    std::filesystem::create_directories(dir.file("share/knotifications5"));
    dir.write("share/knotifications5/plasma_workspace.notifyrc",
              "[Event/startkde]\nAction=Sound\nSound=Start.ogg\n[Event/exitkde]\nAction=Sound\n"
              "Sound=Exit.ogg\n");
    // Keys are laid over the defaults one by one. The user's Action=Popup replaces only the Action
    // of startkde, so Start.ogg is still named but not played, and start reads as empty. exitkde
    // has no group here and takes both keys from the system.
    dir.write("plasma_workspace.notifyrc", "[Event/startkde]\nAction=Popup\n");
    const DesktopSoundsInUse sounds = plasma.inUse();
    EXPECT_EQ(sounds.start, "");
    EXPECT_EQ(sounds.exit, "Exit.ogg");
}
