#pragma once

#include <cstdint>

#include "countdown/Clock.h"

namespace orvanne::testing {

// A clock that stands still until the test moves it. Its offset from UTC is fixed unless the
// test sets it, so tests that care about daylight saving use a real zone under a TzGuard.
class ManualClock final : public Clock {
public:
    ClockReading reading{{2024, 3, 14}, {10, 0, 0}, 0};

    ClockReading Now() const override { return reading; }

    void Set(const CivilDate& date, const TimeOfDay& time) {
        reading.today = date;
        reading.time = time;
    }

    // Moves on by whole seconds over midnights and month ends, keeping the offset.
    void MoveSeconds(std::int64_t seconds) {
        const std::int64_t total = WallSeconds(reading.today, reading.time) + seconds;
        const std::int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
        const std::int64_t rest = total - days * 86400;
        reading.today = CivilFromDays(days);
        reading.time = {static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                        static_cast<int>(rest % 60)};
    }
    void MoveOneSecond() { MoveSeconds(1); }
};

// A zone with one offset all year: wall-clock minutes and real minutes agree.
class FixedOffsetZone final : public TimeZone {
public:
    explicit FixedOffsetZone(std::int64_t offsetSeconds = 0) : offset_(offsetSeconds) {}
    std::int64_t UtcOffsetSeconds(const CivilDate&, const TimeOfDay&) const override {
        return offset_;
    }

private:
    std::int64_t offset_;
};

}  // namespace orvanne::testing
