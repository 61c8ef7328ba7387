// The toolkit's start-up settings: no input method while the toolkit starts in counter mode, and
// the environment as it was once it has started, so that programs started later keep theirs.
#include "app/toolkitstart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> InputModule()
{
    const char *value = std::getenv("QT_IM_MODULE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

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
        ToolkitStart start(c.mode);
        EXPECT_EQ(InputModule(), c.whileStarting) << c.before.value_or("(unset)");
        start.started();
        EXPECT_EQ(InputModule(), c.before) << c.before.value_or("(unset)");
    }
}
