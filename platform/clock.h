#pragma once
// The clock service: the current time and its local calendar form (the C library's time and
// localtime), replaceable in tests.

#include <cstdint>

// Broken-down local time, fields as struct tm: month 0..11, year since 1900, weekday 0 = Sunday.
struct LocalTime {
    int sec = 0;
    int min = 0;
    int hour = 0;
    int mday = 1;
    int mon = 0;
    int year = 70;
    int wday = 4;
    int yday = 0;
    int isdst = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t now() const = 0;
    // Local calendar time of t; false when t cannot be represented (the caller then has no date).
    virtual bool toLocal(std::int64_t t, LocalTime &out) const = 0;
};
