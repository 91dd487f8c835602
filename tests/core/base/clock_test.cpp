/*
 * Tests DateTime conversion to and from seconds since 1970, carrying across month, leap-day and
 * year boundaries, FakeClock's simulated sleeping, and that SystemClock gives an in-range local
 * time.
 */
#include <gtest/gtest.h>

#include "base/clock.h"

using namespace tavel::base;

TEST(Clock, DateTimeToAndFromSeconds) {
    struct Case {
        DateTime t;
        std::int64_t seconds;
    };
    // Worked: 2000-01-01 is 946684800; adding 59 days (31 + 28) and 12 hours gives 951825600. The
    // 1969 case checks negative seconds, and 1900, not a leap year, goes before the epoch.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2000, 2, 29, 12, 0, 0}, 951825600},
        {{2026, 12, 9, 12, 7, 5}, 1796818025},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{1900, 3, 1, 0, 0, 0}, -2203891200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.toSeconds(), c.seconds);
        EXPECT_EQ(DateTime::fromSeconds(c.seconds), c.t);
    }
}

TEST(Clock, AddingCarriesOverMonthsAndLeapDays) {
    EXPECT_EQ((DateTime{2024, 2, 28, 23, 0, 0}).addSeconds(3600), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ((DateTime{2023, 2, 28, 23, 0, 0}).addSeconds(3600), (DateTime{2023, 3, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 12, 31, 23, 59, 59}).addSeconds(1), (DateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 1, 1, 0, 0, 0}).addSeconds(-86400 * 3),
              (DateTime{2025, 12, 29, 0, 0, 0}));
}

TEST(Clock, FakeClockAdvancesWithoutWaiting) {
    FakeClock clock(DateTime{2026, 12, 9, 12, 7, 5});
    // The extra 100 ms is carried, so the next 900 ms completes a second: 2000 ms in all moves
    // now() by exactly two seconds.
    clock.sleepMs(1100);
    EXPECT_EQ(clock.now(), (DateTime{2026, 12, 9, 12, 7, 6}));
    clock.sleepMs(900);
    EXPECT_EQ(clock.now(), (DateTime{2026, 12, 9, 12, 7, 7}));
    EXPECT_EQ(clock.sleptMs(), 2000);
}

TEST(Clock, SystemClockGivesAPlausibleLocalTime) {
    SystemClock clock;
    DateTime now = clock.now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour < 24 && now.minute < 60 && now.second < 60);
}
