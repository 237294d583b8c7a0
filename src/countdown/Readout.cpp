#include "Readout.h"

#include <string>

namespace orvanne {

namespace {

// Floor division: an offset with seconds (local mean time of the 19th century) can leave
// a difference that is not whole minutes, and a minute not yet complete has not passed.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::int64_t MinutesToGo(const CountdownTarget& target, const ClockReading& reading,
                         const TimeZone& zone) {
    const CivilDate targetDate{target.targetYear, target.targetMonth, target.targetDay};
    const TimeOfDay targetTime{target.targetHour, target.targetMinute, 0};

    // Both ends become instants: the wall-clock time less the offset in force there. That
    // way an hour skipped or repeated by daylight saving counts as it really passes.
    const std::int64_t targetUtc =
        WallSeconds(targetDate, targetTime) - zone.UtcOffsetSeconds(targetDate, targetTime);
    // The present minute: the reading's seconds are dropped before anything else.
    const TimeOfDay nowMinute{reading.time.hour, reading.time.minute, 0};
    const std::int64_t nowUtc = WallSeconds(reading.today, nowMinute) - reading.utcOffsetSeconds;
    return FloorDiv(targetUtc - nowUtc, 60);
}

CountdownReadout ComputeReadout(const CountdownTarget& target, const ClockReading& reading,
                                const TimeZone& zone) {
    const std::int64_t total = MinutesToGo(target, reading, zone);
    // The boxes show how far the target is, in either direction; the sign is in the caption.
    const std::int64_t magnitude = total < 0 ? -total : total;
    const std::int64_t days = magnitude / 1440;
    const std::int64_t hours = magnitude % 1440 / 60;
    const std::int64_t minutes = magnitude % 60;

    CountdownReadout readout;
    readout.captionText =
        std::string(kProgramCaption) + " -->  (" + std::to_string(total) + " min)";
    if (days != 0) readout.daysText = std::to_string(days);
    if (days != 0 || hours != 0) readout.hoursText = std::to_string(hours);
    readout.minutesText = std::to_string(minutes);
    return readout;
}

}  // namespace orvanne
