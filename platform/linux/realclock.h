#pragma once
// The system clock: time() and localtime_r() of the C library.

#include "platform/clock.h"

class RealClock : public Clock {
  public:
    std::int64_t now() const override;
    bool toLocal(std::int64_t t, LocalTime &out) const override;
};
