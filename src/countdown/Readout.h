#pragma once

#include <cstdint>
#include <string>

#include "Clock.h"
#include "ResultBox.h"

namespace orvanne {

struct CountdownTarget {
    std::int16_t targetDay = 0;
    std::int16_t targetMonth = 0;
    std::int16_t targetYear = 0;
    std::int16_t targetHour = 0;
    std::int16_t targetMinute = 0;
};

struct CountdownReadout {
    std::string captionText;
    std::string daysText;
    std::string hoursText;
    std::string minutesText;
    friend bool operator==(const CountdownReadout&, const CountdownReadout&) = default;

    const std::string& Box(ResultBox box) const {
        switch (box) {
            case ResultBox::Days: return daysText;
            case ResultBox::Hours: return hoursText;
            case ResultBox::Minutes: return minutesText;
        }
        return minutesText;
    }
};

inline constexpr const char* kProgramCaption = "Orvanne  ";

// Whole minutes from the reading's minute to the target's minute, both local wall-clock
// times of the zone; negative once the target has passed. Seconds play no part.
std::int64_t MinutesToGo(const CountdownTarget& target, const ClockReading& reading,
                         const TimeZone& zone);

// The caption and the three boxes for one reading. Pure: no state, no clock.
CountdownReadout ComputeReadout(const CountdownTarget& target, const ClockReading& reading,
                                const TimeZone& zone);

}  // namespace orvanne
