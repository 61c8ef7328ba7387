// The desktop entry escapes and the Exec quoting, both ways.

#include "platform/linux/desktopentry.h"
#include "support/desktopentryparse.h"

#include <gtest/gtest.h>

namespace {

// Program paths a user may have, each with the counter-mode argument.
const char *const kAwkwardPrograms[] = {
    "/usr/bin/dodivaza",
    "/home/me/My Programs/dodivaza",
    "/home/me/\"quoted\"/dodivaza",
    "/home/me/it's/dodivaza",
    "/home/me/$HOME/dodivaza",
    "/home/me/100%/dodivaza",
    "/home/me/%f %%/dodivaza",
    "/home/me/back\\slash/dodivaza",
    "/home/me/two\\\\slashes/dodivaza",
    "/home/me/`tick`/dodivaza",
    "/home/me/すずらん 起動/dodivaza",
    "/home/me/a;b&c|d>e<f~g*h?i#j(k)/dodivaza",
    "/home/me/tab\there/dodivaza",
    "/home/me/new\nline/dodivaza",
    " /leading space/dodivaza",
    "/trailing backslash\\",
};

// A command line goes through two layers, first the Exec quoting of its arguments and then the
// escapes of a desktop entry string. Reading must undo them in the opposite order and give back
// the same arguments.
TEST(DesktopEntry, AwkwardProgramPathsRoundTripThroughTheFile)
{
    for (const char *program : kAwkwardPrograms) {
        const std::vector<std::string> argv{program, "/C"};
        const auto stored = EscapeDesktopString(QuoteExecLine(argv));
        ASSERT_TRUE(stored) << program;
        // A value ends with its line, so a raw line break in a path would cut the entry short. It
        // has to be stored as an escape.
        EXPECT_EQ(stored->find_first_of("\n\t\r"), std::string::npos) << *stored;
        const auto line = UnescapeDesktopString(*stored);
        ASSERT_TRUE(line) << *stored;
        EXPECT_EQ(UnquoteExecLine(*line), argv) << *stored;
    }
}

TEST(DesktopEntry, ExecValuesAsStoredInTheFile)
{
    // Shows the sum of both layers. A dollar becomes \$ by quoting and \\$ by escaping; a
    // backslash is doubled twice. Spaces force quotes, while a percent is just doubled and
    // Japanese letters stay bare.
    struct Case {
        std::string program;
        std::string stored;
    } cases[] = {
        {"/usr/bin/dodivaza", "/usr/bin/dodivaza /C"},
        {"/opt/my app/dodivaza", "\"/opt/my app/dodivaza\" /C"},
        {"/opt/100%/dodivaza", "/opt/100%%/dodivaza /C"},
        {"/opt/a \"b\"/x", "\"/opt/a \\\\\"b\\\\\"/x\" /C"},
        {"/opt/$x/y", "\"/opt/\\\\$x/y\" /C"},
        {"/opt/a\\b", "\"/opt/a\\\\\\\\b\" /C"}, // a backslash: four in the file
        {"/opt/すずらん/x", "/opt/すずらん/x /C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EscapeDesktopString(QuoteExecLine({c.program, "/C"})), c.stored) << c.program;
    // Without the quotes an empty argument would vanish from the line and shift the ones after it.
    EXPECT_EQ(QuoteExecArgument(""), "\"\"");
}

TEST(DesktopEntry, UnquoteRefusesWhatTheRulesForbid)
{
    const char *const bad[] = {
        "",             // no program
        "/a b\\c",      // reserved character outside quotes
        "\"/a b",       // quote not closed
        "\"/a\"b /C",   // quote not a whole argument
        "\"/a\\x\" /C", // backslash before an ordinary character
        "\"/a$b\"",     // unescaped dollar inside quotes
        "/a %f",        // a field code
        "/a 100%",      // a lone percent
        "/a'b",         // single quote outside quotes
    };
    // A broken line gives no arguments at all rather than a best guess, so a caller cannot start
    // half a command.
    for (const char *line : bad)
        EXPECT_EQ(UnquoteExecLine(line), std::nullopt) << line;
    // Runs of spaces separate arguments and add none, also at both ends. An empty pair of quotes
    // does count, giving three arguments here.
    EXPECT_EQ(UnquoteExecLine("  /a   \"\"  /C "), (std::vector<std::string>{"/a", "", "/C"}));
}

TEST(DesktopEntry, StringEscapes)
{
    // Just the leading space needs \s, as it would otherwise be lost as padding after the equals
    // sign; the inner one stays. When reading, \s is accepted as well.
    EXPECT_EQ(EscapeDesktopString(" a b\\"), "\\sa b\\\\");
    EXPECT_EQ(UnescapeDesktopString("\\sa\\tb\\nc\\rd\\\\"), " a\tb\nc\rd\\");
    EXPECT_EQ(UnescapeDesktopString("a\\"), std::nullopt);
    EXPECT_EQ(UnescapeDesktopString("a\\q"), std::nullopt);
    // Control characters other than the ones with an escape of their own cannot be stored, so the
    // whole string is refused.
    EXPECT_EQ(EscapeDesktopString(std::string("a\x01", 2)), std::nullopt);
    EXPECT_EQ(EscapeDesktopString("\x7f"), std::nullopt);
    EXPECT_EQ(EscapeDesktopString("\xff"), std::nullopt);         // not UTF-8
    // The first byte announces three bytes but two are there.
    EXPECT_EQ(EscapeDesktopString("\xe3\x81"), std::nullopt);     // cut short
    EXPECT_EQ(EscapeDesktopString("\xc0\xaf"), std::nullopt);     // overlong "/"
    EXPECT_EQ(EscapeDesktopString("\xed\xa0\x80"), std::nullopt); // a surrogate
}

// Every launcher reads a line without "%" and backslashes alike; other paths go through /bin/sh,
// in single quotes when that needs no escape, else as base64 (the launchers run each form in
// tests/e2e/test_autostart.sh).
TEST(DesktopEntry, TheExecLineHoldsNoPercentAndNoBackslash)
{
    struct Case {
        const char *name;
        std::string program;
        std::string folder;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"a plain launcher", "/usr/libexec/dodivaza/dodivaza-launch", "",
         "/usr/libexec/dodivaza/dodivaza-launch /C"},
        {"a launcher with a space and a quote", "/opt/my 'app'/launch", "",
         "\"/opt/my 'app'/launch\" /C"},
        {"a build tree", "/home/u/すずらん/dodivaza", "/home/u/すずらん",
         "/bin/sh -c \"cd '/home/u/すずらん' && exec '/home/u/すずらん/dodivaza' '/C'\""},
        {"a launcher with a percent", "/opt/100%/launch", "",
         "/bin/sh -c \"echo ZXhlYyAnL29wdC8xMDAlL2xhdW5jaCcgJy9DJw== | base64 -d | /bin/sh\""},
        {"a build tree with a quote", "/a'b/dodivaza", "/a'b",
         "/bin/sh -c \"echo "
         "Y2QgJy9hJ1wnJ2InICYmIGV4ZWMgJy9hJ1wnJ2IvZG9kaXZhemEnICcvQyc="
         " | base64 -d | /bin/sh\""},
    };
    for (const Case &c : cases) {
        const std::string line = LaunchExecLine(c.program, {"/C"}, c.folder);
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(line.find('%'), std::string::npos) << c.name;
        EXPECT_EQ(line.find('\\'), std::string::npos) << c.name;
        EXPECT_TRUE(UnquoteExecLine(line)) << c.name;
    }
}

TEST(DesktopEntry, TheAutostartEntry)
{
    EXPECT_EQ(AutostartEntry("すずらん起動カウンター", "/opt/my app/dodivaza", {"/C"},
                             "/opt/my app", "dodivaza"),
              "[Desktop Entry]\nType=Application\nName=すずらん起動カウンター\n"
              "TryExec=/opt/my app/dodivaza\n"
              "Exec=/bin/sh -c \"cd '/opt/my app' && exec '/opt/my app/dodivaza' '/C'\"\n"
              "Path=/opt/my app\nIcon=dodivaza\n");
    // A folder some launcher misreads is left to Exec alone; TryExec is a plain string.
    const std::optional<std::string> entry =
        AutostartEntry("n", "/opt/100%/dodivaza", {"/C"}, "/opt/100%", "i", true);
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("\nTryExec=/opt/100%/dodivaza\n"), std::string::npos) << *entry;
    EXPECT_EQ(entry->find("Path="), std::string::npos) << *entry;
    EXPECT_NE(entry->find("\nHidden=true\n"), std::string::npos) << *entry;
    EXPECT_EQ(AutostartEntry("n", "/a\x02", {}, "/", "i"), std::nullopt);
}

// Hidden=true as the desktops' autostart readers take it: the key of the [Desktop Entry] group
// with the boolean "true"; anything else leaves the entry started.
TEST(DesktopEntry, SwitchedOffByHiddenTrueInItsGroupOnly)
{
    const struct {
        const char *text;
        bool hidden;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n", true},
        {"[Desktop Entry]\r\nHidden = true \r\n", true},
        {"  [Desktop Entry]\n\t Hidden\t=\ttrue", true},
        {"# Hidden=true\n[Desktop Entry]\nHidden=false\nHidden=true\n", true},
        {"[Desktop Entry]\nType=Application\nExec=x\n", false},
        {"[Desktop Entry]\nHidden=true\nHidden=false\n", false},
        {"[Desktop Entry]\nHidden=True\n", false},
        {"[Desktop Entry]\nHidden=1\n", false},
        {"[Desktop Entry]\nHidden=truely\n", false},
        {"[Desktop Entry]\nHidden[ja]=true\n", false},
        {"[Desktop Entry]\nXHidden=true\n", false},
        {"[Desktop Entry]\n#Hidden=true\n", false},
        {"Hidden=true\n[Desktop Entry]\n", false},
        {"[Desktop Entry]\n[Desktop Action off]\nHidden=true\n", false},
        {"[Desktop Entry ]\nHidden=true\n", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopEntryHidden(c.text), c.hidden) << c.text;
}

} // namespace
