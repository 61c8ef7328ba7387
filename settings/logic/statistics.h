#pragma once
// The launch statistics of the settings window, without a window.
//
// In: the launch history file (the statistics path of history.h), the current time and the clock's
// local-time conversion. Out: the six value texts of the statistics panel, or nothing when there
// is no history file (the panel then stays hidden).
//
//   first start, latest start  "2000/10/05 07:30" in local time; "-" when the time has no local
//                              date
//   days                       whole 24-hour periods since the first start, plus one: "#,##0"
//   total                      launches counted, count - 1 in unsigned 32-bit arithmetic: "#,##0"
//   average                    total / days ("%4.1f" from 10.0 up, else "%4.2f"; the choice is
//                              made on the unrounded value); total itself when days <= 0
//   maximum                    most launches on one local day, plain decimal
//
// The record's times are read as FromRecordTime does (history.h), so they count on past 2038.
// A record whose count is 1 (nothing counted yet, also a file shorter than 64 bytes) shows
// "-", "-", "-", "0", "-", "-".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class Clock;
class FileSystem;
struct TLaunchRecord;

struct StatisticsTexts {
    std::string init;    // first start
    std::string last;    // latest start
    std::string diffDay; // days
    std::string total;   // launches counted
    std::string dayAve;  // average per day
    std::string dayMax;  // most on one day
};

// A history file that exists but cannot be read.
class StatisticsReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// value with thousands grouped by "," and a leading "-" when negative ("1,234,567", "-1", "0").
std::string GroupThousands(std::int64_t value);

// t (seconds since 1970 UTC) as local "YYYY/MM/DD hh:mm", each field zero-padded to its width and
// shown whole when longer; "-" when the clock cannot convert t.
std::string DateTimeText(std::int64_t t, const Clock &clock);

// "%4.1f" of average when it is 10.0 or more, otherwise "%4.2f".
std::string AverageText(double average);

// The texts of record r at now.
StatisticsTexts StatisticsFromRecord(const TLaunchRecord &r, std::int64_t now, const Clock &clock);

// The texts of the history file at path at now: nothing when no file exists there (a folder of
// that name is no file); the no-launch texts for a file shorter than 64 bytes and for a named
// pipe or device there, which is never read (the sibling product's path may name anything).
// Throws StatisticsReadError when the file exists but cannot be read.
std::optional<StatisticsTexts> ReadStatistics(const FileSystem &files, const Clock &clock,
                                              const std::string &path, std::int64_t now);
