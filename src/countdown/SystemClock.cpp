#include "Clock.h"

#include <time.h>

#include <algorithm>
#include <ctime>

namespace orvanne {

namespace {

ClockReading ReadingInUtc(std::int64_t seconds) {
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t rest = seconds - days * 86400;
    return {CivilFromDays(days),
            {static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
             static_cast<int>(rest % 60)},
            0};
}

}  // namespace

ClockReading SystemClock::Now() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // localtime_r keeps the zone it read first; tzset looks again, so a change of the system
    // zone (a laptop carried across one) shows at the next tick. With TZ unset that costs one
    // stat of /etc/localtime; a TZ set in the environment is not read anew unless it changed.
    ::tzset();
    std::tm local{};
    if (::localtime_r(&now.tv_sec, &local) == nullptr) {
        // Only a clock set beyond what the zone data covers gets here: show UTC, not garbage.
        return ReadingInUtc(now.tv_sec);
    }
    ClockReading reading;
    reading.today = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    reading.time = {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
    reading.utcOffsetSeconds = local.tm_gmtoff;
    return reading;
}

// mktime with tm_isdst = -1 lets the zone's rules decide what the wall-clock time means.
// The offset returned is the one mktime actually applied (wall time less the instant it
// chose), not tm_gmtoff of the normalised result: for a time inside the hour skipped in
// spring, glibc counts on from the offset before the change (02:30 becomes 03:30 summer
// time), and only this difference places the target at that instant. For a time the
// autumn change repeats, glibc picks one of the two passes (the standard-time one).
std::int64_t SystemTimeZone::UtcOffsetSeconds(const CivilDate& date, const TimeOfDay& time) const {
    // Nothing a countdown can name lies outside this; it keeps the tm arithmetic from overflowing.
    if (!IsValidDate(date) || !IsValidTime(time) || date.year < -1'000'000 ||
        date.year > 1'000'000) {
        return 0;
    }
    std::tm wall{};
    wall.tm_year = date.year - 1900;
    wall.tm_mon = date.month - 1;
    wall.tm_mday = date.day;
    wall.tm_hour = time.hour;
    wall.tm_min = time.minute;
    wall.tm_sec = time.second;
    wall.tm_isdst = -1;
    wall.tm_wday = -1;  // mktime sets it on success; -1 is also a valid time_t
    const std::time_t instant = std::mktime(&wall);
    if (wall.tm_wday < 0) return 0;  // outside what the zone data and time_t can express
    return WallSeconds(date, time) - static_cast<std::int64_t>(instant);
}

}  // namespace orvanne
