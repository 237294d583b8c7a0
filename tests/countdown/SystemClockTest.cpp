/*
 * Checks the system time zone reader and the clock built on it, with TzGuard switching the process
 * zone around each block. One SystemTimeZone instance answers for Berlin and then for New York, so
 * UtcOffsetSeconds must read the zone in force at each call rather than at construction. A date it
 * cannot convert yields an offset of 0. SystemClock().Now() must give a valid date and time whose
 * offset, subtracted from the local wall time, lands between two std::time readings.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "TzGuard.h"
#include "countdown/Clock.h"

namespace orvanne {
namespace {

using testing::TzGuard;

TEST(SystemTimeZone, GivesTheOffsetOfEachSeasonAndEra) {
    const SystemTimeZone zone;
    {
        const TzGuard tz("Europe/Berlin");
        EXPECT_EQ(zone.UtcOffsetSeconds({2024, 1, 15}, {12, 0, 0}), 3600);
        EXPECT_EQ(zone.UtcOffsetSeconds({2024, 7, 15}, {12, 0, 0}), 7200);
        EXPECT_EQ(zone.UtcOffsetSeconds({100, 1, 1}, {0, 0, 0}), 3208);  // local mean time
        EXPECT_EQ(zone.UtcOffsetSeconds({9999, 12, 31}, {23, 59, 0}), 3600);
        EXPECT_EQ(zone.UtcOffsetSeconds({9999, 7, 1}, {12, 0, 0}), 7200);
    }
    {
        const TzGuard tz("America/New_York");
        EXPECT_EQ(zone.UtcOffsetSeconds({2024, 1, 15}, {12, 0, 0}), -18000);
        EXPECT_EQ(zone.UtcOffsetSeconds({2024, 7, 15}, {12, 0, 0}), -14400);
    }
}

// Month 0, 30 February and a year of two billion each come back as 0, not as a wrapped or guessed
// offset.
TEST(SystemTimeZone, ANonsenseDateGivesNoOffsetRatherThanUndefinedBehaviour) {
    const TzGuard tz("Europe/Berlin");
    const SystemTimeZone zone;
    EXPECT_EQ(zone.UtcOffsetSeconds({0, 0, 0}, {0, 0, 0}), 0);
    EXPECT_EQ(zone.UtcOffsetSeconds({2024, 2, 30}, {12, 0, 0}), 0);
    EXPECT_EQ(zone.UtcOffsetSeconds({2'000'000'000, 1, 1}, {0, 0, 0}), 0);
}

TEST(SystemClock, ReadsTheLocalTimeWithItsOffset) {
    const TzGuard tz("Europe/Berlin");
    const std::time_t before = std::time(nullptr);
    const ClockReading reading = SystemClock().Now();
    const std::time_t after = std::time(nullptr);

    ASSERT_TRUE(IsValidDate(reading.today));
    ASSERT_TRUE(IsValidTime(reading.time));
    EXPECT_TRUE(reading.utcOffsetSeconds == 3600 || reading.utcOffsetSeconds == 7200);
    // Local wall time minus the offset gives Unix seconds. For example, 2024-07-15 12:00:00 in
    // Berlin with offset 7200 is 10:00:00 UTC, and that instant must fall within [before, after].
    const std::int64_t instant = DaysFromCivil(reading.today) * 86400 + reading.time.hour * 3600 +
                                 reading.time.minute * 60 + reading.time.second -
                                 reading.utcOffsetSeconds;
    EXPECT_GE(instant, before);
    EXPECT_LE(instant, after);
}

}  // namespace
}  // namespace orvanne
