#pragma once
// What the history view shows of the launch journal: launches per local calendar day, by hour of
// the day and by weekday, runs of consecutive days with a launch, and the earliest and latest
// time of day a desktop was ever started. Days are counted from 1970-01-01 in each launch's own
// local time (the UTC offset stored with it), so a journal kept across time zones and a clock set
// back still puts every launch on the date the user saw.

#include "platform/clock.h"
#include "platform/launchjournal.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// A proleptic Gregorian date: month 1..12, day 1..31.
struct CivilDate {
    std::int64_t year = 1970;
    int month = 1;
    int day = 1;
};

// Day number of a date (0 = 1970-01-01, negative before) and back.
std::int64_t DayOfDate(const CivilDate &date);
CivilDate DateOfDay(std::int64_t day);
// Weekday of a day number, 0 = Sunday .. 6.
int WeekdayOfDay(std::int64_t day);
// The local day and second of the day (0..86399) of local seconds since 1970-01-01 00:00.
std::int64_t LocalDay(std::int64_t localSeconds);
int SecondOfDay(std::int64_t localSeconds);

// Seconds east of UTC of the local time the clock gave for the instant utc.
std::int32_t UtcOffsetOf(std::int64_t utc, const LocalTime &local);

struct JournalSummary {
    std::int64_t launches = 0;
    std::map<std::int64_t, std::int64_t> perDay; // day number -> launches that day (> 0)
    std::array<std::int64_t, 24> byHour{};       // local hour 0..23
    std::array<std::int64_t, 7> byWeekday{};     // 0 = Sunday .. 6
    int longestRun = 0;                          // most consecutive days with a launch
    std::int64_t longestRunEnd = 0;              // last day of the first such run
    int currentRun = 0; // consecutive days up to today, or up to yesterday while today has none
    int earliestSecond = -1; // earliest time of day of any launch, seconds 0..86399; -1: none
    int latestSecond = -1;   // latest time of day of any launch
};

// The summary of a journal's hours (JournalHour as the journal gives them, any order), seen on
// local day today.
JournalSummary SummarizeJournal(const std::vector<JournalHour> &hours, std::int64_t today);
