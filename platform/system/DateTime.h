#pragma once
// DateTime: a local date and time of the proleptic Gregorian calendar, years 1 to 9999, to the
// nanosecond. It carries no time zone: it is what the device's wall clock shows (Clock::Now()).
//
// Calendar arithmetic follows the rules people expect from a calendar app:
// - AddDays crosses month and year boundaries (31 December + 1 day = 1 January).
// - AddMonths / AddYears keep the day of the month when it exists and otherwise clamp it to the
//   last day of the target month (31 January + 1 month = 28 or 29 February; 29 February 2024 +
//   1 year = 28 February 2025).
// - Results outside years 1 to 9999 are programmer errors (they assert).
//
// Comparison operators order by the full value; SameDate() compares the calendar date only.
// Text forms other than ISO live in Culture (locale-dependent patterns).

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Sunday = 0 ... Saturday = 6, the numbering the week chart and the calendar grid rely on.
enum class Weekday { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    // 0001-01-01 00:00:00, the smallest value (what a missing date in a file reads as).
    DateTime() = default;
    // Asserts that the parts form a valid date and time; use IsValid() first for outside input.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int nanosecond = 0);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(9999, 12, 31, 23, 59, 59, 999'999'999); }

    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int nanosecond = 0);
    static bool IsLeapYear(int year);
    // 28 to 31; asserts on a month outside 1 to 12.
    static int DaysInMonth(int year, int month);

    int Year() const { return year_; }
    int Month() const { return month_; }   // 1 to 12
    int Day() const { return day_; }       // 1 to 31
    int Hour() const { return hour_; }     // 0 to 23
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int Nanosecond() const { return nanosecond_; }

    Weekday DayOfWeek() const;
    int DayOfWeekNumber() const { return static_cast<int>(DayOfWeek()); }
    int DayOfYear() const;                 // 1 to 366
    // Seconds since midnight, 0 to 86399 (the fraction is dropped).
    int TimeOfDaySeconds() const { return hour_ * 3600 + minute_ * 60 + second_; }

    // The same date at midnight.
    DateTime Date() const { return DateTime(year_, month_, day_); }
    // The same date at the given time of day.
    DateTime WithTime(int hour, int minute, int second, int nanosecond = 0) const;
    DateTime TruncatedToSeconds() const { return WithTime(hour_, minute_, second_); }
    bool SameDate(const DateTime& other) const {
        return year_ == other.year_ && month_ == other.month_ && day_ == other.day_;
    }

    DateTime AddDays(int64_t days) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime AddHours(int64_t hours) const { return Add(std::chrono::hours(hours)); }
    DateTime AddMinutes(int64_t minutes) const { return Add(std::chrono::minutes(minutes)); }
    DateTime AddSeconds(int64_t seconds) const { return Add(std::chrono::seconds(seconds)); }
    DateTime Add(std::chrono::nanoseconds duration) const;

    // Days between the dates of the two values (times of day ignored): b.Date() - a.Date().
    static int64_t DaysBetween(const DateTime& a, const DateTime& b);

    // "yyyy-MM-ddTHH:mm:ss": four-digit year, two-digit fields, no fraction, no zone.
    std::string ToIsoString() const;
    // Reads "yyyy-MM-ddTHH:mm:ss", optionally followed by a fraction of up to nine digits
    // (".123"). Anything else (a zone designator, missing fields, out-of-range parts) is nullopt.
    static std::optional<DateTime> ParseIso(std::string_view text);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    // The signed duration from b to a.
    friend std::chrono::nanoseconds operator-(const DateTime& a, const DateTime& b);

private:
    int64_t DaysSinceEpoch() const;
    int64_t NanosecondsOfDay() const;
    static DateTime FromDaysAndNanoseconds(int64_t days, int64_t nanosOfDay);

    // Declaration order is significance order: the defaulted comparisons rely on it.
    int year_ = 1;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int nanosecond_ = 0;
};

} // namespace platform
