/*
 * Checks how the per-user base folder is chosen: the XDG variable first, then HOME, then the
 * account's home folder, and the root folder when none will do. A table drives the overload that
 * takes all three sources as arguments, so each combination can be tried without touching the
 * process. The second test goes through the overload that reads the real environment and account
 * database.
 */
#include "platform/linux/xdgbase.h"

#include "support/envvar.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

TEST(XdgBaseFolder, VariableThenHomeThenAccountThenRoot)
{
    struct Case {
        XdgBase base;
        const char *variable;
        const char *home;
        const char *account;
        const char *expected;
    };
    const XdgBase C = XdgBase::Config;
    const XdgBase D = XdgBase::Data;
    // A source counts only when it is an absolute path; null, empty and relative ones fall through
    // to the next. A HOME of "/" is absolute, so it gives "/.config" and the account is not asked.
    const Case cases[] = {
        {C, "/x/config", "/home/u", "/home/acct", "/x/config"},
        {D, "/x/data///", "/home/u", "/home/acct", "/x/data"},
        {C, "relative/config", "/home/u", "/home/acct", "/home/u/.config"},
        {C, "", "/home/u", "/home/acct", "/home/u/.config"},
        {D, nullptr, "/home/u", "/home/acct", "/home/u/.local/share"},
        {C, nullptr, "/home/u/", nullptr, "/home/u/.config"},
        {C, nullptr, nullptr, "/home/acct", "/home/acct/.config"},
        {D, nullptr, "", "/home/acct", "/home/acct/.local/share"},
        {C, nullptr, "relative/home", "/home/acct", "/home/acct/.config"},
        {C, nullptr, "/", "/home/acct", "/.config"},
        {C, nullptr, nullptr, nullptr, "/.config"},
        {D, nullptr, nullptr, "", "/.local/share"},
        {C, nullptr, "relative/home", "relative/acct", "/.config"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(XdgBaseFolder(c.base, c.variable, c.home, c.account), c.expected)
            << (c.variable ? c.variable : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
            << (c.account ? c.account : "(none)");
    }
}

TEST(XdgBaseFolder, ReadsTheEnvironmentAndTheAccount)
{
    EnvVar config("XDG_CONFIG_HOME", nullptr);
    EnvVar data("XDG_DATA_HOME", "/x/data");
    EnvVar home("HOME", "/home/u");
    EXPECT_EQ(XdgBaseFolder(XdgBase::Config), "/home/u/.config");
    EXPECT_EQ(XdgBaseFolder(XdgBase::Data), "/x/data");

    EnvVar noHome("HOME", nullptr);
    const passwd *account = getpwuid(getuid());
    std::string accountHome = account && account->pw_dir ? account->pw_dir : "";
    // An account without a usable home falls back to the root. A home of "/" is cleared as well,
    // since appending to it would give "//.config" instead of "/.config".
    if (accountHome.empty() || accountHome[0] != '/' || accountHome == "/")
        accountHome.clear();
    const std::string expected = accountHome + "/.config";
    EXPECT_EQ(XdgBaseFolder(XdgBase::Config), expected);
}
