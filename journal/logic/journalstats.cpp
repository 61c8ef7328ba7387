/*
 * Converts between calendar dates, day numbers and local seconds, and condenses the journal's
 * hourly counts into one summary. Day 0 is 1 January 1970, and floor division keeps times before
 * it in the right day. SummarizeJournal fills perDay first, since CountRuns reads the runs from
 * it.
 */
#include "journal/logic/journalstats.h"

#include <algorithm>

namespace {

// Rounds down where C++ division rounds towards zero: hour -1 divided by 24 gives -1, not 0, and
// FloorMod then gives 23.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

// Runs of consecutive days in the ascending day list: the longest (first of equal length, by its
// last day) and the one that ends today or yesterday.
void CountRuns(const std::map<std::int64_t, std::int64_t> &perDay, std::int64_t today,
               JournalSummary &out)
{
    int run = 0;
    std::int64_t previous = 0;
    for (const auto &[day, launches] : perDay) {
        (void)launches;
        run = (run > 0 && day == previous + 1) ? run + 1 : 1;
        previous = day;
        if (run > out.longestRun) {
            out.longestRun = run;
            out.longestRunEnd = day;
        }
        // Today is visited after yesterday and overwrites it, so a run of 5 up to yesterday
        // becomes 6 with a launch today and stays 5 without one.
        if (day == today || day == today - 1)
            out.currentRun = run;
    }
}

} // namespace

std::int64_t DayOfDate(const CivilDate &date)
{
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // days before each month. For 1 January 1970, y is 1969 and doy 306, and the result is 0.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate DateOfDay(std::int64_t day)
{
    const std::int64_t z = day + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing. On the last day of a 400-year era,
    // doe = 146096, the final term makes 145999 / 365 = 399; without it the year would come out as
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = int(doy - (153 * mp + 2) / 5 + 1);
    date.month = int(mp < 10 ? mp + 3 : mp - 9);
    date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int WeekdayOfDay(std::int64_t day)
{
    // Day 0 was a Thursday, so adding 4 makes Sunday 0.
    return int(FloorMod(day + 4, 7));
}

std::int64_t LocalDay(std::int64_t localSeconds)
{
    return FloorDiv(localSeconds, 86400);
}

int SecondOfDay(std::int64_t localSeconds)
{
    return int(FloorMod(localSeconds, 86400));
}

std::int32_t UtcOffsetOf(std::int64_t utc, const LocalTime &local)
{
    const std::int64_t day = DayOfDate({local.year + 1900, local.mon + 1, local.mday});
    const std::int64_t seconds = day * 86400 + local.hour * 3600 + local.min * 60 + local.sec;
    return std::int32_t(seconds - utc);
}

JournalSummary SummarizeJournal(const std::vector<JournalHour> &hours, std::int64_t today)
{
    JournalSummary out;
    for (const JournalHour &h : hours) {
        // A day without launches must not enter perDay, because CountRuns takes any day listed
        // there as part of a run.
        if (h.launches <= 0)
            continue;
        const std::int64_t day = FloorDiv(h.hour, 24);
        out.launches += h.launches;
        out.perDay[day] += h.launches;
        out.byHour[std::size_t(FloorMod(h.hour, 24))] += h.launches;
        out.byWeekday[std::size_t(WeekdayOfDay(day))] += h.launches;
        const int first = SecondOfDay(h.firstLocal);
        const int last = SecondOfDay(h.lastLocal);
        // A negative earliestSecond means that no hour has been counted yet, so it must not reach
        // std::min.
        out.earliestSecond = out.earliestSecond < 0 ? first : std::min(out.earliestSecond, first);
        out.latestSecond = std::max(out.latestSecond, last);
    }
    CountRuns(out.perDay, today, out);
    return out;
}
