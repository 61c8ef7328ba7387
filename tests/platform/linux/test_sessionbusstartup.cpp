// Whether asking for the session bus could only fork the bus library's launch helper to fail: only
// where the environment names no bus, no bus socket is in the runtime folder, and no executable
// helper is found where the library looks for it.
#include "platform/linux/sessionbusstartup.h"
#include "support/envvar.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(SessionBusStartup, LaunchFutileOnlyWhereNoBusAndNoHelperCanBeFound)
{
    TempDir dir;
    const std::string empty = dir.file("empty"), helpers = dir.file("helpers"),
                      runtime = dir.file("runtime"), idle = dir.file("idle"),
                      plain = dir.file("plain");
    for (const std::string &folder : {empty, helpers, runtime, idle, plain})
        std::filesystem::create_directory(folder);
    dir.write("helpers/dbus-launch", "#!/bin/sh\n");
    std::filesystem::permissions(helpers + "/dbus-launch", std::filesystem::perms::owner_all);
    dir.write("plain/dbus-launch", "not a program"); // found, but not executable
    dir.write("runtime/bus", "");                    // the library decides what it is
    std::filesystem::create_directory(dir.file("empty/dbus-launch")); // a folder runs nothing
    const std::string installed = helpers + "/dbus-launch", missing = empty + "/none";

    struct Case {
        const char *what;
        const char *address;
        std::string runtimeDir;
        std::string path;
        std::string helper;
        bool futile;
    };
    const Case cases[] = {
        {"nothing anywhere", nullptr, idle, empty, missing, true},
        {"an address", "unix:path=/run/user/1000/bus", idle, empty, missing, false},
        {"an empty address (refused at once)", "", idle, empty, missing, false},
        {"a bus in the runtime folder", nullptr, runtime, empty, missing, false},
        {"the helper in its own place", nullptr, idle, empty, installed, false},
        {"the helper in a later PATH folder", nullptr, idle, empty + ":" + helpers, missing, false},
        {"a helper that is not executable", nullptr, idle, plain + ":" + empty, missing, true},
        {"an empty PATH entry is the working folder", nullptr, idle, empty + ":", missing, false},
    };
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(helpers);
    for (const Case &c : cases) {
        const EnvVar address(kSessionBusVariable, c.address);
        const EnvVar runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir.c_str());
        const EnvVar path("PATH", c.path.c_str());
        EXPECT_EQ(SessionBusLaunchFutile(c.helper.c_str()), c.futile) << c.what;
    }
    std::filesystem::current_path(empty);
    {
        const EnvVar address(kSessionBusVariable, nullptr);
        const EnvVar runtimeDir("XDG_RUNTIME_DIR", nullptr);
        const EnvVar path("PATH", (empty + ":").c_str());
        EXPECT_TRUE(SessionBusLaunchFutile(missing.c_str())) << "no runtime folder, nothing here";
    }
    std::filesystem::current_path(working);
}
