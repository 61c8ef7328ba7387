// The toolkit's start-up settings: no input method while the toolkit starts in counter mode, in
// either mode no launch of a session bus that cannot be had, and the environment as it was once
// the toolkit has started, so that programs started later keep theirs; the font configuration
// loads beside the toolkit's start only when that start changes nothing it reads.
#include "app/toolkitstart.h"
#include "platform/linux/linuxstartupenvironment.h"
#include "platform/linux/sessionbusstartup.h"
#include "support/envvar.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

void SetOrUnset(const char *name, const char *value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

std::optional<std::string> Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> InputModule()
{
    return Variable("QT_IM_MODULE");
}

// Records what the start asks of the system: on which thread the fonts were loaded and how
// often, and whether the bus launch was turned off (as busLaunchFutile says) and back on.
struct RecordingEnvironment : StartupEnvironment {
    bool busLaunchFutile = false;
    int fontLoads = 0;
    std::thread::id fontThread;
    int busRestores = 0;

    void loadFontConfiguration(const std::vector<std::string> &families) override
    {
        EXPECT_FALSE(families.empty());
        ++fontLoads;
        fontThread = std::this_thread::get_id();
    }
    bool turnOffFutileBusLaunch() override { return busLaunchFutile; }
    void restoreBusLaunch() override { ++busRestores; }
};

} // namespace

TEST(ToolkitStart, InputMethodOffOnlyWhileTheCounterStarts)
{
    struct Case {
        LaunchMode mode;
        std::optional<std::string> before;
        std::optional<std::string> whileStarting;
    };
    const Case cases[] = {
        {LaunchMode::Counter, std::nullopt, "none"},
        {LaunchMode::Counter, "ibus", "none"},
        {LaunchMode::Counter, "", "none"},
        {LaunchMode::Settings, std::nullopt, std::nullopt},
        {LaunchMode::Settings, "ibus", "ibus"},
    };
    for (const Case &c : cases) {
        if (c.before)
            setenv("QT_IM_MODULE", c.before->c_str(), 1);
        else
            unsetenv("QT_IM_MODULE");
        RecordingEnvironment environment;
        ToolkitStart start(c.mode, environment);
        EXPECT_EQ(InputModule(), c.whileStarting) << c.before.value_or("(unset)");
        start.started();
        EXPECT_EQ(InputModule(), c.before) << c.before.value_or("(unset)");
    }
}

TEST(ToolkitStart, FontsLoadBesideTheStartOnlyWhereItChangesNothingTheyRead)
{
    struct Case {
        const char *startupId;
        const char *activationToken;
        const char *locale;
        bool alongside;
    };
    const Case cases[] = {
        {nullptr, nullptr, "C.UTF-8", true},
        {"launcher-1_TIME42", nullptr, "C.UTF-8", false}, // the toolkit takes the X startup token
        {"", nullptr, "C.UTF-8", false},
        {nullptr, "token", "C.UTF-8", false}, // and the Wayland one
        {nullptr, nullptr, "C", false},       // and switches a locale that is not UTF-8
    };
    for (const LaunchMode mode : {LaunchMode::Counter, LaunchMode::Settings}) {
        for (const Case &c : cases) {
            SetOrUnset("DESKTOP_STARTUP_ID", c.startupId);
            SetOrUnset("XDG_ACTIVATION_TOKEN", c.activationToken);
            setenv("LC_ALL", c.locale, 1);
            SCOPED_TRACE(std::string(c.locale) + " " + (c.startupId ? c.startupId : "-") + " " +
                         (c.activationToken ? c.activationToken : "-"));
            RecordingEnvironment environment;
            ToolkitStart start(mode, environment);
            if (!c.alongside)
                EXPECT_EQ(environment.fontLoads, 0) << "loaded only once the toolkit has started";
            start.started();
            EXPECT_EQ(environment.fontLoads, 1) << "loaded when started() returns";
            EXPECT_EQ(environment.fontThread != std::this_thread::get_id(), c.alongside);
        }
    }
    unsetenv("DESKTOP_STARTUP_ID");
    unsetenv("XDG_ACTIVATION_TOKEN");
    unsetenv("LC_ALL");
}

TEST(ToolkitStart, NoSessionBusLaunchThatCanOnlyFail)
{
    TempDir nothing;
    const EnvVar path("PATH", nothing.path().c_str());
    const EnvVar runtimeDir("XDG_RUNTIME_DIR", nothing.path().c_str());
    struct Case {
        LaunchMode mode;
        const char *address;
    };
    const Case cases[] = {
        {LaunchMode::Counter, nullptr},
        {LaunchMode::Counter, "unix:path=/run/user/1000/bus"},
        {LaunchMode::Settings, nullptr},
        {LaunchMode::Settings, "unix:path=/run/user/1000/bus"},
    };
    for (const Case &c : cases) {
        const EnvVar address(kSessionBusVariable, c.address);
        // No bus is named and nothing is in PATH: only an installed helper can make a launch.
        const bool off = !c.address && SessionBusLaunchFutile();
        const std::optional<std::string> before =
            c.address ? std::optional<std::string>(c.address) : std::nullopt;
        LinuxStartupEnvironment environment;
        ToolkitStart start(c.mode, environment);
        EXPECT_EQ(Variable(kSessionBusVariable),
                  off ? std::optional<std::string>(kNoSessionBus) : before);
        start.started();
        EXPECT_EQ(Variable(kSessionBusVariable), before);
    }
}

TEST(ToolkitStart, ABusLaunchTurnedOffIsTurnedBackOnOnceTheToolkitHasStarted)
{
    for (const bool futile : {false, true}) {
        RecordingEnvironment environment;
        environment.busLaunchFutile = futile;
        {
            ToolkitStart start(LaunchMode::Counter, environment);
            EXPECT_EQ(environment.busRestores, 0);
            start.started();
            EXPECT_EQ(environment.busRestores, futile ? 1 : 0);
        }
        EXPECT_EQ(environment.busRestores, futile ? 1 : 0) << "and only once";
    }
}
