/*
 * Runs DecideMode over a table of argument lists: counter mode needs a first argument that is
 * exactly "/C", whatever follows it, while lower case, a trailing space or a later position gives
 * the settings window.
 */
#include "core/mode.h"

#include <gtest/gtest.h>

TEST(DecideMode, OnlyAnExactFirstSlashCSelectsCounterMode)
{
    struct Case {
        std::vector<std::string> args;
        LaunchMode expected;
    };
    const Case cases[] = {
        {{}, LaunchMode::Settings},          {{"/C"}, LaunchMode::Counter},
        {{"/c"}, LaunchMode::Settings},      {{"/C", "extra", "more"}, LaunchMode::Counter},
        {{"x", "/C"}, LaunchMode::Settings}, {{"/C "}, LaunchMode::Settings},
        {{""}, LaunchMode::Settings},
    };
    for (const Case &c : cases) {
        std::string joined;
        for (const auto &a : c.args)
            joined += "[" + a + "]";
        EXPECT_EQ(DecideMode(c.args), c.expected) << joined;
    }
}
