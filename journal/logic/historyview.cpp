/*
 * Turns a JournalSummary into the finished Japanese texts of the history view. HistoryPeriodOf
 * picks the 365 days that end on today's date some years back, sums their launches and tells
 * whether there is anything to page to on either side; the other functions only format figures,
 * days and labels. Nothing is kept between calls.
 */
#include "journal/logic/historyview.h"

#include <algorithm>

const char kHistoryDayHint[] = "日にちにマウスを合わせるか、矢印キーで選ぶと回数が出ます";
const char kHistoryUnreadable[] = "起動の記録を読み込めませんでした。ほかのプログラムが使用中か、"
                                  "読み込めない状態です。次に開いたときにもう一度読み込みます。";

namespace {

std::string DateText(std::int64_t day)
{
    const CivilDate d = DateOfDay(day);
    return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) +
           "日";
}

std::string TimeText(int second)
{
    if (second < 0)
        return "-";
    const int minute = second / 60 % 60;
    // Only the minute is padded: 21900 seconds give hour 6 and minute 365 % 60 = 5, written
    // "6:05".
    return std::to_string(second / 3600) + (minute < 10 ? ":0" : ":") + std::to_string(minute);
}

std::string TimesText(std::int64_t launches)
{
    return std::to_string(launches) + "回";
}

std::string DaysText(int days)
{
    return std::to_string(days) + "日";
}

// The same month and day yearsBack years earlier; 29 February becomes 28 February.
std::int64_t YearsBefore(std::int64_t day, int yearsBack)
{
    CivilDate d = DateOfDay(day);
    d.year -= yearsBack;
    // DayOfDate counts a 29 February that does not exist as 1 March, so a changed month on the way
    // back reveals a common year. From 29 February 2024, one year back gives 28 February 2023,
    // four years back keeps the 29th.
    if (d.month == 2 && d.day == 29 && DateOfDay(DayOfDate(d)).month != 2)
        d.day = 28;
    return DayOfDate(d);
}

} // namespace

HistoryFigures HistoryFiguresOf(const JournalSummary &summary)
{
    // The values are matched to the fields of HistoryFigures by position, so both orders must
    // change together.
    return {TimesText(summary.launches), DaysText(summary.longestRun), DaysText(summary.currentRun),
            TimeText(summary.earliestSecond), TimeText(summary.latestSecond)};
}

HistoryPeriod HistoryPeriodOf(const JournalSummary &summary, std::int64_t today, int yearsBack)
{
    HistoryPeriod period;
    period.yearsBack = std::max(0, yearsBack);
    period.lastDay = YearsBefore(today, period.yearsBack);
    period.firstDay = period.lastDay - kHistoryDays + 1;
    // perDay is sorted by day, so the walk starts at the first shown day and stops after lastDay.
    for (auto it = summary.perDay.lower_bound(period.firstDay);
         it != summary.perDay.end() && it->first <= period.lastDay; ++it)
        period.launches += it->second;
    period.later = period.yearsBack > 0;
    period.earlier = !summary.perDay.empty() && summary.perDay.begin()->first < period.firstDay;
    period.text = DateText(period.firstDay) + " 〜 " + DateText(period.lastDay) +
                  "　　この期間の起動 " + TimesText(period.launches);
    return period;
}

std::string HistoryDayText(std::int64_t day, std::int64_t launches)
{
    return DateText(day) + "　" + TimesText(launches);
}

std::array<std::string, 24> HistoryHourLabels()
{
    std::array<std::string, 24> labels;
    for (int hour = 0; hour < 24; hour += 6)
        labels[std::size_t(hour)] = std::to_string(hour);
    return labels;
}

std::array<std::string, 7> HistoryWeekdayLabels()
{
    return {"日", "月", "火", "水", "木", "金", "土"};
}
