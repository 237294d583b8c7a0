#pragma once

#include <cstdint>

#include "entry/CivilTime.h"

namespace orvanne {

// One look at the local clock: today's date and the time of day, taken together, with the
// offset from UTC in force at that moment.
struct ClockReading {
    CivilDate today;
    TimeOfDay time;
    std::int64_t utcOffsetSeconds = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading Now() const = 0;
};

// The user's time zone: the offset from UTC of a local wall-clock time. A time that the zone
// skips or repeats resolves as the zone's rules say; the caller never needs more.
class TimeZone {
public:
    virtual ~TimeZone() = default;
    virtual std::int64_t UtcOffsetSeconds(const CivilDate& date, const TimeOfDay& time) const = 0;
};

// The process's local time, as TZ (or /etc/localtime) defines it at the moment of reading.
class SystemClock final : public Clock {
public:
    ClockReading Now() const override;
};

class SystemTimeZone final : public TimeZone {
public:
    std::int64_t UtcOffsetSeconds(const CivilDate& date, const TimeOfDay& time) const override;
};

}  // namespace orvanne
