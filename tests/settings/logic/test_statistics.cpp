// The statistics panel's texts.

#include "core/history.h"
#include "platform/linux/posixfilesystem.h"
#include "settings/logic/statistics.h"
#include "support/fakeclock.h"
#include "support/inchild.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

namespace {

// Checks how a launch record becomes the texts of the statistics panel. Most tests fill a record
// by hand and pass it with a chosen "now" and a fixed clock to StatisticsFromRecord; the table
// varies the count and the elapsed time. The last tests go through ReadStatistics, which takes the
// record from a path, so they also cover missing, short, long, unreadable and special files. An
// empty result hides the panel, while a present one with total "0" and dashes means no launches.
struct StatisticsCase {
    const char *name;
    // Holds one more than the launches shown: 6 gives a total of "5", and 1 means that none was
    // counted.
    std::uint32_t count;
    // Negative when the clock was set back after the first start.
    std::int64_t sinceFirst;  // now - firstTime, seconds
    StatisticsTexts expected; // init and last are checked separately; left empty here
};

// First start 2000/10/05 07:30 local time (UTC+9), latest start 2000/10/06 21:05, dayMax 3.
class StatisticsTable : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsTable, Texts)
{
    const StatisticsCase &c = GetParam();
    FakeClock clock;
    TLaunchRecord record;
    record.firstTime = std::int32_t(clock.at(2000, 10, 5, 7, 30));
    record.lastTime = std::int32_t(clock.at(2000, 10, 6, 21, 5));
    record.count = c.count;
    record.dayMax = 3;
    // The sum is taken in 64 bits, as sinceFirst widens the stored 32-bit time.
    const StatisticsTexts texts =
        StatisticsFromRecord(record, record.firstTime + c.sinceFirst, clock);
    // The record's times and maximum are set in this case too, so the dashes come from the count
    // alone.
    if (c.count == 1) {
        EXPECT_EQ(texts.init, "-");
        EXPECT_EQ(texts.last, "-");
        EXPECT_EQ(texts.dayMax, "-");
    } else {
        EXPECT_EQ(texts.init, "2000/10/05 07:30");
        EXPECT_EQ(texts.last, "2000/10/06 21:05");
        EXPECT_EQ(texts.dayMax, "3");
    }
    EXPECT_EQ(texts.diffDay, c.expected.diffDay);
    EXPECT_EQ(texts.total, c.expected.total);
    EXPECT_EQ(texts.dayAve, c.expected.dayAve);
}

constexpr std::int64_t kDay = 86400;

// Days are the seconds divided by 86400, truncated towards zero, plus 1: -90000 gives -1 + 1 = 0
// and -200000 gives -2 + 1 = -1. The average divides by at least one day, so 5 launches over 0
// days stay "5.00". It has two decimals below 10 and one from 10 on, chosen before rounding: 2499
// / 250 = 9.996 shows "10.00", 20 / 2 shows "10.0". The total is grouped by thousands, the average
// is not. A count of 0 wraps to 4294967295 launches.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsTable,
    testing::Values(
        StatisticsCase{"NoLaunchCounted", 1, 5 * kDay, {"", "", "-", "0", "-", ""}},
        StatisticsCase{"FiveOnTheFirstDay", 6, 3600, {"", "", "1", "5", "5.00", ""}},
        StatisticsCase{"TwoMinutes", 2, 120, {"", "", "1", "1", "1.00", ""}},
        StatisticsCase{"OneDayExactly", 2, kDay, {"", "", "2", "1", "0.50", ""}},
        StatisticsCase{"TwentyFiveInTwoDays", 26, kDay + 100, {"", "", "2", "25", "12.5", ""}},
        StatisticsCase{
            "JustUnderTenRoundsUp", 2500, 249 * kDay, {"", "", "250", "2,499", "10.00", ""}},
        StatisticsCase{"TenExactly", 21, kDay, {"", "", "2", "20", "10.0", ""}},
        StatisticsCase{"AQuarter", 2, 3 * kDay, {"", "", "4", "1", "0.25", ""}},
        StatisticsCase{"Millions", 1234568, 10, {"", "", "1", "1,234,567", "1234567.0", ""}},
        StatisticsCase{"CountWrapped", 0, 10, {"", "", "1", "4,294,967,295", "4294967295.0", ""}},
        StatisticsCase{"ClockBackAnHour", 6, -3600, {"", "", "1", "5", "5.00", ""}},
        StatisticsCase{"ClockBack90000", 6, -90000, {"", "", "0", "5", "5.00", ""}},
        StatisticsCase{"ClockBack200000", 12, -200000, {"", "", "-1", "11", "11.0", ""}},
        StatisticsCase{
            "ThousandDays", 3001, 999 * kDay + 5, {"", "", "1,000", "3,000", "3.00", ""}}),
    [](const testing::TestParamInfo<StatisticsCase> &info) { return info.param.name; });

TEST(Statistics, DaysAreWholePeriodsNotCalendarDays)
{
    FakeClock clock;
    TLaunchRecord record;
    record.firstTime = std::int32_t(clock.at(2001, 3, 4, 23, 59));
    record.lastTime = record.firstTime;
    record.count = 2;
    // Two minutes over midnight are still the first day; only a full 86400 seconds starts the
    // second.
    EXPECT_EQ(StatisticsFromRecord(record, clock.at(2001, 3, 5, 0, 1), clock).diffDay, "1");
    EXPECT_EQ(StatisticsFromRecord(record, record.firstTime + 86400, clock).diffDay, "2");
}

TEST(Statistics, TimesStoredPastThe2038WrapCountOn)
{
    FakeClock clock; // Tokyo: the 32-bit times wrap at 2038/01/19 12:14:08 local
    const std::int64_t wrap = std::int64_t(1) << 31;
    TLaunchRecord record;
    record.firstTime = ToRecordTime(wrap - 86400);
    // This time no longer fits a signed 32-bit field and is stored wrapped, but must read back as
    // three days after the wrap. With now one day later, five days have passed since the first
    // start: 5 + 1 = 6 days, and 6 launches / 6 = "1.00".
    record.lastTime = ToRecordTime(wrap + 3 * 86400);
    record.count = 7;
    const StatisticsTexts texts = StatisticsFromRecord(record, wrap + 4 * 86400, clock);
    EXPECT_EQ(texts.init, "2038/01/18 12:14");
    EXPECT_EQ(texts.last, "2038/01/22 12:14");
    EXPECT_EQ(texts.diffDay, "6");
    EXPECT_EQ(texts.dayAve, "1.00");
}

TEST(Statistics, GroupThousands)
{
    EXPECT_EQ(GroupThousands(0), "0");
    EXPECT_EQ(GroupThousands(999), "999");
    EXPECT_EQ(GroupThousands(1000), "1,000");
    EXPECT_EQ(GroupThousands(-1), "-1");
    EXPECT_EQ(GroupThousands(-123456), "-123,456");
    // The lowest value has no positive counterpart in 64 bits, so simply negating it before
    // grouping would overflow.
    EXPECT_EQ(GroupThousands(LLONG_MIN), "-9,223,372,036,854,775,808");
}

// A clock whose local time starts in 1970: earlier times have no local date.
class Clock1970 : public FakeClock {
  public:
    using FakeClock::FakeClock;
    bool toLocal(std::int64_t t, LocalTime &out) const override
    {
        // Local midnight of 1970/01/01 at UTC+9 is -32400; anything earlier is refused before the
        // base clock is asked.
        return t >= -9 * 3600 && FakeClock::toLocal(t, out);
    }
};

TEST(Statistics, TimeWithoutLocalDateShowsDash)
{
    Clock1970 clock;
    TLaunchRecord record;
    // Lies before -32400 and so has no local date, while 1000 seconds fall at 09:16:40. The count
    // is above 1, so the dash cannot come from the case without launches.
    record.firstTime = -40000;
    record.lastTime = 1000;
    record.count = 3;
    const StatisticsTexts texts = StatisticsFromRecord(record, 2000, clock);
    EXPECT_EQ(texts.init, "-");
    EXPECT_EQ(texts.last, "1970/01/01 09:16");
    EXPECT_EQ(DateTimeText(0, clock), "1970/01/01 09:00");
}

// Reads fail as for a file without read permission.
class UnreadableFiles : public PosixFileSystem {
  public:
    std::optional<std::string> readFile(const std::string &, std::size_t) const override
    {
        return std::nullopt;
    }
};

TEST(Statistics, FromTheHistoryFile)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock;
    const std::int64_t now = clock.at(2024, 5, 1, 12, 0);

    EXPECT_FALSE(ReadStatistics(files, clock, dir.file("RUNTALLY"), now)) << "no file: hidden";

    // One byte pattern throughout, so a decoded record would show a large count; "0" proves that a
    // file this short is not decoded at all.
    dir.write("RUNTALLY", std::string(63, '\x7f'));
    auto shortFile = ReadStatistics(files, clock, dir.file("RUNTALLY"), now);
    ASSERT_TRUE(shortFile);
    EXPECT_EQ(shortFile->total, "0");
    EXPECT_EQ(shortFile->init, "-");

    TLaunchRecord record;
    record.firstTime = std::int32_t(clock.at(2024, 4, 1, 6, 5));
    record.lastTime = std::int32_t(clock.at(2024, 4, 30, 23, 59));
    record.count = 62;
    record.dayMax = 4;
    // Bytes after the record are ignored. From April 1 06:05 to May 1 12:00 is 30 full days, hence
    // 31, and 61 / 31 gives 1.97.
    dir.write("RUNTALLY", EncodeLaunchRecord(record) + std::string(36, '\xff'));
    auto longFile = ReadStatistics(files, clock, dir.file("RUNTALLY"), now);
    ASSERT_TRUE(longFile);
    EXPECT_EQ(longFile->init, "2024/04/01 06:05");
    EXPECT_EQ(longFile->last, "2024/04/30 23:59");
    EXPECT_EQ(longFile->diffDay, "31");
    EXPECT_EQ(longFile->total, "61");
    EXPECT_EQ(longFile->dayAve, "1.97");
    EXPECT_EQ(longFile->dayMax, "4");

    // The file exists here, so a failed read throws instead of hiding the panel as a missing file
    // does.
    EXPECT_THROW(ReadStatistics(UnreadableFiles(), clock, dir.file("RUNTALLY"), now),
                 StatisticsReadError);
    EXPECT_FALSE(ReadStatistics(files, clock, dir.path(), now)) << "a folder is no history file";
}

// The sibling product's history path may name anything; a named pipe or a device there shows no
// launches and must not hang the window.
TEST(Statistics, ANamedPipeOrDeviceShowsNoLaunches)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so a plain
    // read to the end would not return. Hence the child process.
    for (const std::string path : {dir.file("pipe"), std::string("/dev/zero")}) {
        const ChildOutcome outcome = RunInChild([&] {
            PosixFileSystem files;
            FakeClock clock;
            const std::int64_t now = clock.at(2024, 5, 1, 12, 0);
            const std::optional<StatisticsTexts> texts = ReadStatistics(files, clock, path, now);
            return texts && texts->total == "0" && texts->init == "-";
        });
        EXPECT_EQ(outcome, ChildOutcome::Passed) << path << ": " << ToString(outcome);
    }
}

} // namespace
