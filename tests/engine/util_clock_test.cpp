/*
 * Checks the date arithmetic and the clocks that use it. Day numbers and seconds count from
 * 1970-01-01 and are tested against known dates and by converting there and back. FixedClock moves
 * only when told to, so its results are compared exactly, while the system clock gets loose
 * bounds.
 */
#include "engine/util/clock.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

TEST(Clock, ParsesOnlyRealDateTimes) {
    LocalDateTime t;
    ASSERT_TRUE(parse_local_date_time("2024-02-29T23:59:58", t));
    EXPECT_EQ(t, (LocalDateTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_TRUE(parse_local_date_time("2000-01-01 00:00:00", t));
    // A refused text must leave the output alone, so each bad case compares t with this copy.
    const LocalDateTime before = t;
    // Near misses: 2023 has no 29 February, April has 30 days, and a one-digit month, a sign or a
    // trailing Z breaks the fixed layout.
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-04-31T00:00:00",
                            "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00:60",
                            "0000-01-01T00:00:00", "2024-1-01T00:00:00", "2024-01-01T00:00", "+024-01-01T00:00:00",
                            "2024-01-01T00:00:00Z", "2024/01/01T00:00:00", "", "2024-01-01T0a:00:00"}) {
        EXPECT_FALSE(parse_local_date_time(bad, t)) << bad;
        EXPECT_EQ(t, before) << bad;
    }
}

TEST(Clock, DaysAndSecondsRoundTrip) {
    EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
    EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
    EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
    EXPECT_EQ(days_from_civil(1, 1, 1), -719162);
    // Includes both sides of a leap day: 11016 is 2000-02-29 and 11017 is 2000-03-01.
    for (int64_t d : {-719162LL, -1LL, 0LL, 11016LL, 11017LL, 19782LL, 2932896LL}) {
        LocalDateTime t = civil_from_days(d);
        EXPECT_EQ(days_from_civil(t.year, t.month, t.day), d);
        EXPECT_TRUE(is_valid(t)) << d;
    }
    const LocalDateTime t{2019, 3, 24, 13, 5, 9};
    EXPECT_EQ(from_seconds(to_seconds(t)), t);
    EXPECT_EQ(format_local_date_time(t), "2019-03-24T13:05:09");
    // Negative seconds must round down to the day before. Division towards zero would give day 0
    // with a negative time.
    EXPECT_EQ(from_seconds(-1), (LocalDateTime{1969, 12, 31, 23, 59, 59}));
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 is.
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(2000, 2), 29);
}

TEST(Clock, FixedClockAdvancesWithoutDrift) {
    FixedClock clock;
    ASSERT_TRUE(clock.set_from_text("2024-12-31T23:59:59"));
    EXPECT_FALSE(clock.set_from_text("2024-12-32T00:00:00"));
    EXPECT_EQ(clock.local_now(), (LocalDateTime{2024, 12, 31, 23, 59, 59}));
    // Cutting each step to 33 whole milliseconds would reach only 990 after 30 steps, and the new
    // year would not start.
    for (int i = 0; i < 30; ++i) clock.advance_seconds(1.0 / 30.0);  // one second of frames
    EXPECT_EQ(clock.local_now(), (LocalDateTime{2025, 1, 1, 0, 0, 0}));
    for (int i = 0; i < 30 * 3600; ++i) clock.advance_seconds(1.0 / 30.0);
    EXPECT_EQ(clock.local_now(), (LocalDateTime{2025, 1, 1, 1, 0, 0}));
    clock.advance_seconds(-7200);
    EXPECT_EQ(clock.local_now(), (LocalDateTime{2024, 12, 31, 23, 0, 0}));

    // The second argument is the offset from UTC in seconds, so 09:00 local at nine hours ahead is
    // midnight UTC.
    FixedClock seoul({2024, 1, 1, 9, 0, 0}, 9 * 3600);
    EXPECT_EQ(seoul.now_unix_ms(), to_seconds({2024, 1, 1, 0, 0, 0}) * 1000);
}

TEST(Clock, SystemClockGivesAValidLocalTime) {
    SystemClock clock;
    EXPECT_TRUE(is_valid(clock.local_now()));
    // A clock that returned seconds in place of milliseconds would fall far below this bound.
    EXPECT_GT(clock.now_unix_ms(), to_seconds({2020, 1, 1, 0, 0, 0}) * 1000);
}

}  // namespace
}  // namespace tr
