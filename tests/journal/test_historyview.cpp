// The history view's texts and its twelve-month periods, from a journal's summary.

#include "journal/logic/historyview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::int64_t Day(std::int64_t year, int month, int day)
{
    return DayOfDate({year, month, day});
}

} // namespace

TEST(HistoryView, FiguresAsTheViewWritesThem)
{
    JournalSummary summary;
    summary.launches = 12345;
    summary.longestRun = 40;
    summary.currentRun = 0;
    summary.earliestSecond = 6 * 3600 + 5 * 60 + 59; // seconds are not shown
    summary.latestSecond = 86399;
    const HistoryFigures figures = HistoryFiguresOf(summary);
    EXPECT_EQ(figures.launches, "12345回");
    EXPECT_EQ(figures.longestRun, "40日");
    EXPECT_EQ(figures.currentRun, "0日");
    EXPECT_EQ(figures.earliest, "6:05");
    EXPECT_EQ(figures.latest, "23:59");

    const HistoryFigures empty = HistoryFiguresOf(JournalSummary{});
    EXPECT_EQ(empty.launches, "0回");
    EXPECT_EQ(empty.earliest, "-");
    EXPECT_EQ(empty.latest, "-");
    summary.earliestSecond = 0;
    EXPECT_EQ(HistoryFiguresOf(summary).earliest, "0:00");
}

// Launches on the first and last day shown count, those a day outside do not; the buttons
// follow the years back and the launches before the period.
TEST(HistoryView, PeriodsOfTwelveMonths)
{
    JournalSummary summary;
    summary.perDay = {{Day(2024, 2, 28), 1},  {Day(2024, 12, 16), 2},  {Day(2024, 12, 17), 4},
                      {Day(2025, 12, 16), 8}, {Day(2025, 12, 17), 16}, {Day(2026, 12, 16), 32}};
    struct Case {
        std::int64_t today;
        int yearsBack;
        int shownBack;
        std::int64_t first, last, launches;
        bool later, earlier;
    };
    const std::vector<Case> cases = {
        {Day(2026, 12, 16), 0, 0, Day(2025, 12, 17), Day(2026, 12, 16), 48, false, true},
        {Day(2026, 12, 16), 1, 1, Day(2024, 12, 17), Day(2025, 12, 16), 12, true, true},
        // 365 days across a leap day start a day later in the month.
        {Day(2026, 12, 16), 2, 2, Day(2023, 12, 18), Day(2024, 12, 16), 3, true, false},
        {Day(2026, 12, 16), -1, 0, Day(2025, 12, 17), Day(2026, 12, 16), 48, false, true},
        // From a leap day a year back is 28 February.
        {Day(2028, 2, 29), 1, 1, Day(2026, 3, 1), Day(2027, 2, 28), 32, true, true},
        {Day(2025, 2, 28), 1, 1, Day(2023, 3, 1), Day(2024, 2, 28), 1, true, false},
        {Day(2020, 1, 1), 0, 0, Day(2019, 1, 2), Day(2020, 1, 1), 0, false, false},
    };
    for (const Case &c : cases) {
        const HistoryPeriod period = HistoryPeriodOf(summary, c.today, c.yearsBack);
        SCOPED_TRACE(period.text);
        EXPECT_EQ(period.yearsBack, c.shownBack);
        EXPECT_EQ(period.firstDay, c.first);
        EXPECT_EQ(period.lastDay, c.last);
        EXPECT_EQ(period.launches, c.launches);
        EXPECT_EQ(period.later, c.later);
        EXPECT_EQ(period.earlier, c.earlier);
    }
    EXPECT_EQ(HistoryPeriodOf(summary, Day(2026, 12, 16), 0).text,
              "2025年12月17日 〜 2026年12月16日　　この期間の起動 48回");
    EXPECT_FALSE(HistoryPeriodOf(JournalSummary{}, Day(2026, 12, 16), 0).earlier);
}

TEST(HistoryView, DayAndBarLabels)
{
    EXPECT_EQ(HistoryDayText(Day(2026, 12, 9), 1), "2026年12月9日　1回");
    EXPECT_EQ(HistoryDayText(Day(1969, 12, 31), 0), "1969年12月31日　0回");
    const std::array<std::string, 24> hours = HistoryHourLabels();
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(hours[std::size_t(hour)], hour % 6 == 0 ? std::to_string(hour) : "") << hour;
    EXPECT_EQ(HistoryWeekdayLabels()[0], "日");
    EXPECT_EQ(HistoryWeekdayLabels()[6], "土");
}
