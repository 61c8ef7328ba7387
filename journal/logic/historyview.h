#pragma once
// What the history view shows of a journal's summary, as the texts of its labels (UTF-8): the
// figures, the twelve months on show with their launches, and the day the user points at.

#include "journal/logic/journalstats.h"

#include <array>
#include <cstdint>
#include <string>

// Days the calendar shows: twelve months, up to its last day.
constexpr int kHistoryDays = 365;

// The line under the calendar until a day is pointed at or chosen with the arrow keys.
extern const char kHistoryDayHint[];
// The view's text in place of the calendar when the journal could not be read.
extern const char kHistoryUnreadable[];

// The summary's figures as the view writes them.
struct HistoryFigures {
    std::string launches;   // "8回"
    std::string longestRun; // "7日"
    std::string currentRun; // "0日"
    std::string earliest;   // time of day, "6:05"; "-" for an empty journal
    std::string latest;     // "23:59"
};

HistoryFigures HistoryFiguresOf(const JournalSummary &summary);

// The twelve months shown yearsBack years before today.
struct HistoryPeriod {
    int yearsBack = 0;         // 0.. (a negative request is taken as 0)
    std::int64_t lastDay = 0;  // today's month and day yearsBack years earlier (29 February: 28)
    std::int64_t firstDay = 0; // lastDay - kHistoryDays + 1
    std::int64_t launches = 0; // launches from firstDay to lastDay, both included
    bool later = false;        // a later period can be shown (yearsBack > 0)
    bool earlier = false;      // the journal holds launches before firstDay
    std::string text; // "2025年12月17日 〜 2026年12月16日　　この期間の起動 8回"
};

// today: the local day number the view is opened on.
HistoryPeriod HistoryPeriodOf(const JournalSummary &summary, std::int64_t today, int yearsBack);

// A day of the calendar with its launches: "2026年12月9日　1回".
std::string HistoryDayText(std::int64_t day, std::int64_t launches);

// The labels under the bars: the hours 0, 6, 12 and 18 (the others empty), the weekdays from
// Sunday ("日", "月", ... "土").
std::array<std::string, 24> HistoryHourLabels();
std::array<std::string, 7> HistoryWeekdayLabels();
