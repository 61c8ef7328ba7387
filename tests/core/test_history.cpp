#include "core/history.h"
#include "support/fakeclock.h"

#include <gtest/gtest.h>

#include <limits>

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

TEST(LaunchRecord, StoredTimesReadNearestToTheClock)
{
    const std::int64_t wrap = std::int64_t(1) << 31; // 2038-01-19 03:14:08 UTC
    struct Row {
        std::int64_t time; // the launch, as the clock read it
        std::int64_t now;  // the clock reading the record later
    } rows[] = {
        {wrap - 1, wrap},                  // the last second the field holds as it is
        {wrap, wrap},                      // stored as -2^31
        {wrap + 86400, wrap + 90 * 86400}, // read months later
        {1'800'000'000, wrap + 3600},      // stored before the wrap, read after it
        {-32400, -32400},                  // local midnight of 1970-01-01 east of UTC
        {1'800'000'000, 0},                // a clock set back to 1970
        {0, 3600},
    };
    for (const Row &r : rows)
        EXPECT_EQ(FromRecordTime(ToRecordTime(r.time), r.now), r.time) << r.time << " at " << r.now;
}

TEST(LaunchRecord, DayCountGoesOnAcrossThe2038Wrap)
{
    FakeClock clock; // Tokyo: the wrap falls at 12:14:08 local
    const std::int64_t wrap = std::int64_t(1) << 31;
    TLaunchRecord r = UpdateLaunchRecord(NewLaunchRecord(wrap - 1), wrap - 1, clock);
    r = UpdateLaunchRecord(r, wrap, clock);
    ASSERT_EQ(r.lastTime, std::numeric_limits<std::int32_t>::min());
    r = UpdateLaunchRecord(r, wrap + 60, clock);
    EXPECT_EQ(r.count, 4u);
    EXPECT_EQ(r.dayCount, 3u);
    EXPECT_EQ(r.dayMax, 3u);
    EXPECT_EQ(UpdateLaunchRecord(r, wrap + 86400, clock).dayCount, 1u) << "the next local day";

    // No launch yet (lastTime 0) is 1970, not a day past the wrap.
    TLaunchRecord fresh = NewLaunchRecord(std::int64_t(1) << 32);
    fresh.dayCount = 7;
    EXPECT_EQ(UpdateLaunchRecord(fresh, std::int64_t(1) << 32, clock).dayCount, 1u);
}
