// The table rules: when an entry is eligible, which frames a pose shows, how many exit voices a
// character has.

#include "content/tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Poses, texts and voices are fixed filler, so test entries differ just in their kind and two
// parameters.
TMessageEntry Entry(std::int32_t kind, std::int32_t param1, std::int32_t param2)
{
    return {kind, param1, param2, {0, 0, 0}, "line", "", "", ""};
}

// Asks IsEligible for all 24 hours of one day. Comparing the whole set also proves that the hours
// outside a band are refused.
std::set<int> EligibleHours(const TMessageEntry &entry, int month, int day, int weekday)
{
    std::set<int> hours;
    for (int hour = 0; hour < 24; ++hour) {
        if (IsEligible(entry, month, day, hour, weekday)) {
            hours.insert(hour);
        }
    }
    return hours;
}

// Both ends are included. A range with first above last comes out empty, so windows over midnight
// are written out hour by hour in the tests.
std::set<int> Range(int first, int last)
{
    std::set<int> hours;
    for (int hour = first; hour <= last; ++hour) {
        hours.insert(hour);
    }
    return hours;
}

} // namespace

TEST(Eligibility, HourWindowsIncludeBothEndsAndWrapAtMidnight)
{
    struct Case {
        int first, last;
        std::set<int> hours;
    };
    // A window with equal ends is a single hour, not a whole day: 0..0 gives just hour 0. When
    // first is above last it wraps, so 22..3 covers six hours.
    const Case cases[] = {
        {23, 0, {23, 0}},
        {0, 0, {0}},
        {17, 17, {17}},
        {7, 11, Range(7, 11)},
        {22, 3, {22, 23, 0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EligibleHours(Entry(mkHours, c.first, c.last), 5, 12, 2), c.hours)
            << c.first << ".." << c.last;
    }
}

TEST(Eligibility, DateNeedsMonthDayAndTimeBand)
{
    // The date is month * 100 + day, so 822 is 22 August. The time band then narrows that day,
    // here to hours 18 to 21.
    const TMessageEntry entry = Entry(mkDate, 822, tbEvening);
    EXPECT_EQ(EligibleHours(entry, 8, 22, 1), Range(18, 21));
    EXPECT_TRUE(EligibleHours(entry, 8, 21, 1).empty());
    EXPECT_TRUE(EligibleHours(entry, 9, 22, 1).empty());
    EXPECT_EQ(EligibleHours(Entry(mkDate, 101, tbMorning), 1, 1, 1), Range(9, 11));
    EXPECT_EQ(EligibleHours(Entry(mkDate, 1231, tbLate), 12, 31, 1), Range(22, 23));
}

TEST(Eligibility, AugustEntriesHoldEveryDayOfAugust)
{
    // Season parameter 0 asks for August, and unlike the festival entries it respects its band.
    const TMessageEntry entry = Entry(mkSeason, 0, tbAfternoon);
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(EligibleHours(entry, 8, day, day % 7), Range(12, 17)) << "day " << day;
    }
    EXPECT_TRUE(EligibleHours(entry, 7, 31, 0).empty());
    EXPECT_TRUE(EligibleHours(entry, 9, 1, 0).empty());
}

TEST(Eligibility, FestivalEntriesHoldAtTheThreeMomentsWhateverTheirBand)
{
    // With season parameter 1 the date alone picks the hours, so even a band of 99 changes
    // nothing.
    for (int band : {0, 3, 99}) {
        const TMessageEntry entry = Entry(mkSeason, 1, band);
        EXPECT_EQ(EligibleHours(entry, 8, 15, 4), Range(18, 21)) << "band " << band;
        EXPECT_EQ(EligibleHours(entry, 12, 31, 4), Range(22, 23));
        EXPECT_EQ(EligibleHours(entry, 1, 1, 4), Range(9, 11));
        EXPECT_TRUE(EligibleHours(entry, 1, 2, 4).empty());
        EXPECT_TRUE(EligibleHours(entry, 8, 16, 4).empty());
    }
}

TEST(Eligibility, WeekdayNeedsTheDayAndTimeBand)
{
    // The weekday is taken as the caller passes it; IsEligible is given month, day and weekday as
    // separate arguments.
    const TMessageEntry entry = Entry(mkWeekday, 6, tbEvening);
    EXPECT_EQ(EligibleHours(entry, 3, 7, 6), Range(18, 21));
    EXPECT_TRUE(EligibleHours(entry, 3, 6, 5).empty());
}

TEST(Eligibility, UnknownKindsBandsAndTheEndEntryNeverHold)
{
    // Each entry has one unknown value. The probe date, 15 August on all seven weekdays, satisfies
    // the valid parts of the date, season and weekday entries, so it must be the unknown value
    // that rejects them.
    const TMessageEntry never[] = {
        Entry(mkEnd, 0, 0),         Entry(4, 0, 23),       Entry(-2, 0, 23),
        Entry(mkSeason, 2, tbLate), Entry(mkDate, 815, 4), Entry(mkWeekday, 3, -1),
        Entry(mkSeason, 0, 4),
    };
    for (const TMessageEntry &entry : never) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            EXPECT_TRUE(EligibleHours(entry, 8, 15, weekday).empty())
                << entry.kind << " " << entry.param1 << " " << entry.param2;
        }
    }
}

TEST(Eligibility, NoShippedDateSeasonOrWeekdayEntryHoldsBeforeNine)
{
    for (int c = 0; c < kCharacterCount; ++c) {
        for (std::size_t i = 0; i < MessageTables[c].count; ++i) {
            const TMessageEntry &entry = MessageTables[c][i];
            // Hour entries carry their own window and may well hold early in the morning, so they
            // are exempt.
            if (entry.kind == mkHours) {
                continue;
            }
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= 31; ++day) {
                    for (int hour = 0; hour < 9; ++hour) {
                        EXPECT_FALSE(IsEligible(entry, month, day, hour, day % 7)) << entry.line1;
                    }
                }
            }
        }
    }
}

TEST(Poses, EachCodeSelectsItsRowPosition)
{
    TCharacterRow right{}, left{};
    // Right frames are 10 to 20 and left frames 30 to 40, so a returned number tells both the side
    // and the row position it came from.
    for (int i = 0; i < 11; ++i) {
        right.frames[i] = 10 + i;
        left.frames[i] = 30 + i;
    }
    struct Case {
        int code, second, rightPosition, leftPosition;
    };
    // The work pose steps through positions 2, 3 and 4, two seconds each, repeating every six. At
    // second 59 the remainder is 5, and 5 / 2 = 2 leads to position 4, so right is 14 and left 34.
    // Solo poses move just the right side, and unknown codes show position 0 on both.
    const Case cases[] = {
        {pcStandard, 17, 0, 0}, {pcAlternate, 17, 1, 1}, {pcFestival, 17, 5, 5},
        {pcSummer, 17, 6, 6},   {pcWork, 0, 2, 2},       {pcWork, 1, 2, 2},
        {pcWork, 2, 3, 3},      {pcWork, 3, 3, 3},       {pcWork, 4, 4, 4},
        {pcWork, 5, 4, 4},      {pcWork, 6, 2, 2},       {pcWork, 37, 2, 2},
        {pcWork, 59, 4, 4},     {pcSolo1, 4, 7, 0},      {pcSolo2, 4, 8, 0},
        {pcSolo3, 4, 9, 0},     {pcSolo4, 4, 10, 0},     {-1, 4, 0, 0},
        {9, 4, 0, 0},
    };
    for (const Case &c : cases) {
        const PoseFrames frames = FramesForPose(c.code, c.second, right, left);
        EXPECT_EQ(frames.right, 10 + c.rightPosition) << "code " << c.code << " at " << c.second;
        EXPECT_EQ(frames.left, 30 + c.leftPosition) << "code " << c.code << " at " << c.second;
    }
}

TEST(Poses, SoloPoseShowsTheSpeakersOwnFrameAndTheCompanionStanding)
{
    // Position 7 of row 2 holds frame 6, so a result of 7 would mean the position was returned in
    // place of the frame.
    const PoseFrames frames = FramesForPose(pcSolo1, 10, CharacterRows[2], CharacterRows[5]);
    EXPECT_EQ(frames.right, 6);
    EXPECT_EQ(frames.left, 0);
}

TEST(ExitVoices, CountStopsAtTheFirstEmptyEntry)
{
    EXPECT_EQ(ExitVoiceCount(CharacterRows[9]), 2);
    EXPECT_EQ(ExitVoiceCount(CharacterRows[3]), 3);
    // Here all five slots are filled, so the count must end at the array's size without meeting an
    // empty entry.
    EXPECT_EQ(ExitVoiceCount(CharacterRows[2]), 5);
    // The empty slot 1 hides the filled slot 2, giving 1. Exit voices must therefore be filled
    // from the front without gaps.
    TCharacterRow gap{};
    gap.exitVoices[0] = "\\MOVE\\AAAA0001.wav";
    gap.exitVoices[2] = "\\MOVE\\AAAA0003.wav";
    EXPECT_EQ(ExitVoiceCount(gap), 1);
    EXPECT_EQ(ExitVoiceCount(TCharacterRow{}), 0);
}
