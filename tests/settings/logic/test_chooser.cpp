// The character chooser's step and animation.

#include "content/tables.h"
#include "settings/logic/chooser.h"

#include <gtest/gtest.h>

namespace {

TEST(Chooser, StepsThroughEveryCharacterAndBackToTheFirst)
{
    // Stops one short of the last character, whose step wraps and is checked next.
    for (int index = 0; index + 1 < kCharacterCount; ++index)
        EXPECT_EQ(StepCharacter(index), index + 1) << index;
    EXPECT_EQ(StepCharacter(kCharacterCount - 1), 0);
    EXPECT_EQ(StepCharacter(kCharacterCount), 0) << "past the last";
    EXPECT_EQ(StepCharacter(kCharacterCount + 2), 0) << "past the last";
    // Only the upper end wraps; a negative index just grows by one.
    EXPECT_EQ(StepCharacter(-3), -2) << "below the first: the next index up";
}

TEST(Chooser, FlipsBetweenTheTwoFrames)
{
    EXPECT_EQ(FlipFrame(0), 1);
    EXPECT_EQ(FlipFrame(1), 0);
    // Whatever is not 0 flips to 0; taking the frame from 1 would give -6 here.
    EXPECT_EQ(FlipFrame(7), 0);
}

} // namespace
