#include "core/history.h"
#include "fakes/fakeclock.h"

#include <gtest/gtest.h>

TEST(LaunchRecord, EncodesLittleEndianAtTheFixedOffsets)
{
    TLaunchRecord r;
    r.firstTime = 0x01020304;
    r.count = 0xA0B0C0D0;
    r.lastTime = -2;
    r.dayCount = 5;
    r.dayMax = 6;
    r.reserved[0] = 0x11;
    r.reserved[43] = 0x99;
    const std::string b = EncodeLaunchRecord(r);
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(b.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(b.substr(4, 4), std::string("\xD0\xC0\xB0\xA0", 4));
    EXPECT_EQ(b.substr(8, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(static_cast<unsigned char>(b[20]), 0x11);
    EXPECT_EQ(static_cast<unsigned char>(b[63]), 0x99);
    EXPECT_EQ(DecodeLaunchRecord(b), r);
    EXPECT_EQ(DecodeLaunchRecord(b + "tail"), r) << "only the first 64 bytes count";
    EXPECT_FALSE(DecodeLaunchRecord(b.substr(0, 63)));
}

TEST(LaunchRecord, ThreeLaunchesOverTwoDays)
{
    FakeClock clock;
    const std::int64_t t1 = clock.at(2026, 12, 16, 8, 0);
    const std::int64_t t2 = clock.at(2026, 12, 16, 23, 59, 59);
    const std::int64_t t3 = clock.at(2026, 12, 17, 0, 0, 0);

    const TLaunchRecord r0 = NewLaunchRecord(t1);
    EXPECT_EQ(r0.count, 1u);
    EXPECT_EQ(r0.lastTime, 0);
    const TLaunchRecord r1 = UpdateLaunchRecord(r0, t1, clock);
    EXPECT_EQ(r1.count, 2u);
    EXPECT_EQ(r1.lastTime, t1);
    EXPECT_EQ(r1.dayCount, 1u);
    EXPECT_EQ(r1.dayMax, 1u);
    const TLaunchRecord r2 = UpdateLaunchRecord(r1, t2, clock);
    EXPECT_EQ(r2.count, 3u);
    EXPECT_EQ(r2.dayCount, 2u);
    EXPECT_EQ(r2.dayMax, 2u);
    const TLaunchRecord r3 = UpdateLaunchRecord(r2, t3, clock);
    EXPECT_EQ(r3.count, 4u);
    EXPECT_EQ(r3.lastTime, t3);
    EXPECT_EQ(r3.dayCount, 1u);
    EXPECT_EQ(r3.dayMax, 2u);
    EXPECT_EQ(r3.firstTime, t1);
}

TEST(LaunchRecord, DayComparisonUsesLocalCalendarDates)
{
    FakeClock clock;
    TLaunchRecord prev = NewLaunchRecord(0);
    prev.lastTime = static_cast<std::int32_t>(clock.at(2026, 5, 10, 12, 0));
    prev.dayCount = 3;
    prev.dayMax = 3;
    // The clock set back to an earlier day: a new day count, the maximum stays.
    TLaunchRecord back = UpdateLaunchRecord(prev, clock.at(2026, 5, 1, 12, 0), clock);
    EXPECT_EQ(back.dayCount, 1u);
    EXPECT_EQ(back.dayMax, 3u);
    // Set back within the same local day: still the same day.
    TLaunchRecord sameDay = UpdateLaunchRecord(prev, clock.at(2026, 5, 10, 0, 0, 1), clock);
    EXPECT_EQ(sameDay.dayCount, 4u);
    EXPECT_EQ(sameDay.dayMax, 4u);
    // 15:00 UTC is midnight in Tokyo: the same UTC day but another local day.
    TLaunchRecord late = prev;
    late.lastTime = static_cast<std::int32_t>(clock.at(2026, 5, 10, 23, 30));
    EXPECT_EQ(UpdateLaunchRecord(late, clock.at(2026, 5, 11, 0, 30), clock).dayCount, 1u);
}

TEST(LaunchRecord, CountAndMaximumCompareUnsigned)
{
    FakeClock clock;
    TLaunchRecord prev = NewLaunchRecord(1000);
    prev.count = 0xFFFFFFFFu;
    prev.lastTime = 1000;
    prev.dayCount = 0x7FFFFFFFu;
    prev.dayMax = 0x7FFFFFFFu;
    const TLaunchRecord r = UpdateLaunchRecord(prev, 1001, clock);
    EXPECT_EQ(r.count, 0u);
    EXPECT_EQ(r.dayCount, 0x80000000u);
    EXPECT_EQ(r.dayMax, 0x80000000u) << "an unsigned comparison raises the maximum";
}
