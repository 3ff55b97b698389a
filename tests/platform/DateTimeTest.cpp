#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "platform/system/ManualClock.h"
#include "platform/system/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>

#include <ctime>

using platform::Clock;
using platform::DateTime;
using platform::ManualClock;
using platform::Weekday;
using namespace std::chrono_literals;

TEST(DateTime, LeapYearsFollowTheGregorianRules) {
    struct Case {
        int year;
        bool leap;
    };
    for (Case c : {Case{1900, false}, Case{2000, true}, Case{2020, true}, Case{2021, false}, Case{2024, true},
                   Case{2100, false}, Case{2400, true}}) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
}

TEST(DateTime, DaysInMonthOfEveryMonth) {
    const int expected[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(DateTime::DaysInMonth(2021, m), expected[m - 1]) << m;
}

TEST(DateTime, DayOfWeekCountsFromSundayAsZero) {
    struct Case {
        DateTime date;
        Weekday day;
    };
    for (const Case& c : {Case{DateTime(2021, 4, 11), Weekday::Sunday}, Case{DateTime(2021, 4, 14), Weekday::Wednesday},
                          Case{DateTime(2021, 9, 30), Weekday::Thursday}, Case{DateTime(2021, 10, 2), Weekday::Saturday},
                          Case{DateTime(2021, 8, 1), Weekday::Sunday}, Case{DateTime(2000, 2, 29), Weekday::Tuesday},
                          Case{DateTime(1, 1, 1), Weekday::Monday}, Case{DateTime(9999, 12, 31), Weekday::Friday}}) {
        EXPECT_EQ(c.date.DayOfWeek(), c.day) << c.date.ToIsoString();
    }
    EXPECT_EQ(DateTime(2021, 10, 2).DayOfWeekNumber(), 6);
    EXPECT_EQ(DateTime(2021, 4, 11).DayOfWeekNumber(), 0);
}

TEST(DateTime, AddDaysCrossesMonthAndYearBoundaries) {
    struct Case {
        DateTime start;
        int days;
        DateTime expected;
    };
    for (const Case& c : {Case{DateTime(2021, 12, 31, 10, 0, 0), 1, DateTime(2022, 1, 1, 10, 0, 0)},
                          Case{DateTime(2020, 3, 1), -1, DateTime(2020, 2, 29)},
                          Case{DateTime(2021, 3, 1), -1, DateTime(2021, 2, 28)},
                          Case{DateTime(2021, 9, 30), -4, DateTime(2021, 9, 26)},
                          Case{DateTime(2021, 9, 30), 2, DateTime(2021, 10, 2)},
                          Case{DateTime(2022, 1, 1), -366, DateTime(2020, 12, 31)},
                          Case{DateTime(2021, 4, 14), 0, DateTime(2021, 4, 14)}}) {
        EXPECT_EQ(c.start.AddDays(c.days), c.expected) << c.start.ToIsoString() << " + " << c.days;
    }
}

TEST(DateTime, AddMonthsAndYearsClampToTheLastDayOfTheTargetMonth) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    for (const Case& c : {Case{DateTime(2021, 1, 31), 1, DateTime(2021, 2, 28)},
                          Case{DateTime(2020, 1, 31), 1, DateTime(2020, 2, 29)},
                          Case{DateTime(2021, 3, 31), -1, DateTime(2021, 2, 28)},
                          Case{DateTime(2021, 12, 15, 8, 30, 0), 1, DateTime(2022, 1, 15, 8, 30, 0)},
                          Case{DateTime(2021, 1, 15), -1, DateTime(2020, 12, 15)},
                          Case{DateTime(2021, 1, 15), -13, DateTime(2019, 12, 15)},
                          Case{DateTime(2021, 5, 31), 24, DateTime(2023, 5, 31)}}) {
        EXPECT_EQ(c.start.AddMonths(c.months), c.expected) << c.start.ToIsoString() << " + " << c.months << " months";
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2021, 6, 1).AddYears(-21), DateTime(2000, 6, 1));
}

TEST(DateTime, DurationsCarryIntoTheDateInBothDirections) {
    DateTime lateEvening(2021, 12, 31, 23, 59, 30);
    EXPECT_EQ(lateEvening.AddSeconds(45), DateTime(2022, 1, 1, 0, 0, 15));
    EXPECT_EQ(DateTime(2021, 3, 1, 0, 0, 10).AddSeconds(-20), DateTime(2021, 2, 28, 23, 59, 50));
    EXPECT_EQ(DateTime(2021, 3, 1).AddHours(-25), DateTime(2021, 2, 27, 23, 0, 0));
    EXPECT_EQ(DateTime(2021, 3, 1).Add(1500ms), DateTime(2021, 3, 1, 0, 0, 1, 500'000'000));
    EXPECT_EQ(DateTime(2022, 1, 1, 0, 0, 15) - lateEvening, 45s);
    EXPECT_EQ(lateEvening - DateTime(2022, 1, 1, 0, 0, 15), -45s);
    EXPECT_EQ(DateTime::DaysBetween(DateTime(2021, 2, 27, 23, 0, 0), DateTime(2021, 3, 1, 1, 0, 0)), 2);
}

TEST(DateTime, DateOnlyComparisonIgnoresTheTimeOfDay) {
    DateTime morning(2021, 4, 14, 8, 0, 0), night(2021, 4, 14, 23, 59, 59), nextDay(2021, 4, 15);
    EXPECT_TRUE(morning.SameDate(night));
    EXPECT_FALSE(night.SameDate(nextDay));
    EXPECT_EQ(night.Date(), DateTime(2021, 4, 14));
    EXPECT_LT(morning, night);
    EXPECT_LT(night, nextDay);
    EXPECT_EQ(night.TimeOfDaySeconds(), 86399);
    EXPECT_EQ(DateTime(2021, 4, 14, 10, 15, 42).TimeOfDaySeconds(), 10 * 3600 + 15 * 60 + 42);
    EXPECT_EQ(DateTime(2021, 4, 14, 10, 15, 42, 999'000'000).TruncatedToSeconds(), DateTime(2021, 4, 14, 10, 15, 42));
    EXPECT_EQ(DateTime(2021, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2020, 12, 31).DayOfYear(), 366);
}

TEST(DateTime, IsoFormRoundTrips) {
    DateTime value(2021, 10, 28, 15, 6, 0);
    EXPECT_EQ(value.ToIsoString(), "2021-10-28T15:06:00");
    EXPECT_EQ(DateTime::ParseIso("2021-10-28T15:06:00"), value);
    EXPECT_EQ(DateTime(2021, 3, 7, 0, 0, 1).ToIsoString(), "2021-03-07T00:00:01");
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::ParseIso("2021-10-28T15:06:00.25"), DateTime(2021, 10, 28, 15, 6, 0, 250'000'000));
}

TEST(DateTime, IsoParsingRefusesAnythingButALocalDateAndTime) {
    for (const char* text : {"", "2021-10-28", "2021-10-28 15:06:00", "2021-10-28T15:06", "2021-10-28T15:06:00Z",
                             "2021-10-28T15:06:00+05:00", "2021-02-29T00:00:00", "2021-13-01T00:00:00",
                             "2021-10-28T24:00:00", "2021-10-28T15:60:00", "21-10-28T15:06:00", "2021-1-28T15:06:00",
                             "2021-10-28T15:06:00.", "2021-10-28T15:06:00.1234567890", "0000-01-01T00:00:00",
                             "２０２１-10-28T15:06:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
    }
}

TEST(DateTime, ValidityIsCheckedBeforeConstruction) {
    EXPECT_TRUE(DateTime::IsValid(2020, 2, 29));
    EXPECT_FALSE(DateTime::IsValid(2021, 2, 29));
    EXPECT_FALSE(DateTime::IsValid(2021, 4, 31));
    EXPECT_FALSE(DateTime::IsValid(10000, 1, 1));
    EXPECT_FALSE(DateTime::IsValid(2021, 1, 1, 0, 0, 60));
}

TEST(Clock, AManualClockReplacesTheProcessClockUntilItIsPutBack) {
    auto manual = std::make_unique<ManualClock>(DateTime(2021, 10, 28, 15, 6, 46, 700'000'000));
    ManualClock* clock = manual.get();
    auto previous = Clock::SetInstance(std::move(manual));
    EXPECT_EQ(Clock::Instance().Now(), DateTime(2021, 10, 28, 15, 6, 46, 700'000'000));
    EXPECT_EQ(Clock::Instance().NowTruncatedToSeconds(), DateTime(2021, 10, 28, 15, 6, 46));
    clock->Advance(24h + 300ms);
    EXPECT_EQ(Clock::Instance().Now(), DateTime(2021, 10, 29, 15, 6, 47));
    clock->Set(DateTime(2022, 1, 1));
    EXPECT_EQ(Clock::Instance().Now(), DateTime(2022, 1, 1));

    Clock::SetInstance(std::move(previous));
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&Clock::Instance()), nullptr);
    Clock::SetInstance(nullptr);
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&Clock::Instance()), nullptr);
}

TEST(Clock, TheSystemClockShowsTheLocalWallClock) {
    auto local = [](std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59));
    };
    // The bounds come from the clock the app reads. std::time() is not it: glibc serves it from
    // the kernel's coarse clock, which lags behind by up to a tick, so just after a new second
    // "after" could read the second before the app's "now".
    auto wallClock = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    platform::SystemClock clock;
    DateTime before = local(wallClock());
    DateTime now = clock.NowTruncatedToSeconds();
    DateTime after = local(wallClock());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
