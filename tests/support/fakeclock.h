#pragma once
// A clock standing still at a set time, with local time at a fixed offset from UTC
// (default +9 h, no daylight saving).

#include "platform/clock.h"

#include <ctime>

class FakeClock : public Clock {
  public:
    explicit FakeClock(std::int64_t now = 0, int utcOffsetSeconds = 9 * 3600)
        : m_now(now), m_offset(utcOffsetSeconds)
    {
    }
    void set(std::int64_t now) { m_now = now; }
    std::int64_t now() const override { return m_now; }
    bool toLocal(std::int64_t t, LocalTime &out) const override
    {
        const std::time_t tt = static_cast<std::time_t>(t + m_offset);
        std::tm tm{};
        if (!gmtime_r(&tt, &tm))
            return false;
        out = LocalTime{tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday, tm.tm_mon,
                        tm.tm_year, tm.tm_wday, tm.tm_yday, 0};
        return true;
    }
    // Seconds since 1970 of a local date and time at this clock's offset.
    std::int64_t at(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) const
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = min;
        tm.tm_sec = sec;
        return static_cast<std::int64_t>(timegm(&tm)) - m_offset;
    }

  private:
    std::int64_t m_now;
    int m_offset;
};
