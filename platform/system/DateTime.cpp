/*
 * Keeps a calendar date and time of day as separate fields, with no time zone, and does arithmetic
 * by converting them. DaysSinceEpoch and NanosecondsOfDay turn the fields into a day number and an
 * offset within the day; FromDaysAndNanoseconds turns such a pair back. AddDays and Add follow
 * that path, while AddMonths counts in months and shortens the day where needed. Years run from 1
 * to 9999, which the constructor checks by assert and ParseIso checks by returning nullopt.
 */
#include "platform/system/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kNanosPerDay = 86'400 * kNanosPerSecond;

// Floor division, so that times before 1970 land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // C++ division rounds towards zero: -1 / 12 is 0 with a remainder, so the quotient is lowered
    // to -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Reads exactly `count` digits. `pos` and `out` change only on success.
bool ReadFixedDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int nanosecond)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second), nanosecond_(nanosecond) {
    // The assert vanishes in builds with NDEBUG, so parts from outside must pass IsValid first, as
    // in ParseIso.
    assert(IsValid(year, month, day, hour, minute, second, nanosecond) && "invalid date or time parts");
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int nanosecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // The month has been checked by now, which DaysInMonth needs because it indexes a table with
    // it.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           nanosecond >= 0 && nanosecond < kNanosPerSecond;
}

// 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    assert(month >= 1 && month <= 12);
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

Weekday DateTime::DayOfWeek() const {
    std::chrono::weekday wd{std::chrono::sys_days{std::chrono::days{DaysSinceEpoch()}}};
    // The cast needs Weekday to number its days as chrono does. Day 0, 1970-01-01, gives 4, a
    // Thursday.
    return static_cast<Weekday>(wd.c_encoding()); // c_encoding: Sunday = 0
}

int DateTime::DayOfYear() const {
    // The first of January is day 1, so 1 February gives 31 + 1 = 32.
    return static_cast<int>(DaysSinceEpoch() - DateTime(year_, 1, 1).DaysSinceEpoch()) + 1;
}

DateTime DateTime::WithTime(int hour, int minute, int second, int nanosecond) const {
    return DateTime(year_, month_, day_, hour, minute, second, nanosecond);
}

DateTime DateTime::AddDays(int64_t days) const {
    return FromDaysAndNanoseconds(DaysSinceEpoch() + days, NanosecondsOfDay());
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0. For 2024-01-31 plus one month, the index is 24288 + 0 + 1 =
    // 24289, which splits into year 2024 and month 2; the day is then cut from 31 to 29.
    int64_t index = static_cast<int64_t>(year_) * 12 + (month_ - 1) + months;
    int64_t year = FloorDiv(index, 12);
    int month = static_cast<int>(index - year * 12) + 1;
    assert(year >= 1 && year <= 9999 && "date out of range");
    int y = static_cast<int>(year);
    int day = std::min(day_, DaysInMonth(y, month));
    return DateTime(y, month, day, hour_, minute_, second_, nanosecond_);
}

// Takes the day rule from AddMonths: 2024-02-29 plus one year is 2025-02-28.
DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

DateTime DateTime::Add(std::chrono::nanoseconds duration) const {
    int64_t total = NanosecondsOfDay() + duration.count();
    // Floor division keeps the time of day non-negative. At 00:00:10, adding -20 s gives a total
    // of -10 s, a shift of -1 day and a remainder of 86390 s, which is 23:59:50 the day before.
    int64_t dayShift = FloorDiv(total, kNanosPerDay);
    return FromDaysAndNanoseconds(DaysSinceEpoch() + dayShift, total - dayShift * kNanosPerDay);
}

// Compares dates and ignores the time of day: 23:59 to 00:01 the next day counts as 1. The result
// is negative when b is earlier.
int64_t DateTime::DaysBetween(const DateTime& a, const DateTime& b) { return b.DaysSinceEpoch() - a.DaysSinceEpoch(); }

std::chrono::nanoseconds operator-(const DateTime& a, const DateTime& b) {
    int64_t days = a.DaysSinceEpoch() - b.DaysSinceEpoch();
    // A 64-bit count of nanoseconds covers differences of up to about 292 years.
    return std::chrono::nanoseconds(days * kNanosPerDay + a.NanosecondsOfDay() - b.NanosecondsOfDay());
}

std::string DateTime::ToIsoString() const {
    // Drops the fraction, so parsing the text again gives the time truncated to the second.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year_, month_, day_, hour_, minute_, second_);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int y, mo, d, h, mi, s;
    if (!ReadFixedDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadFixedDigits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadFixedDigits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !ReadFixedDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadFixedDigits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadFixedDigits(text, pos, 2, s))
        return std::nullopt;
    int nanos = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        // The weight of the first fraction digit, in nanoseconds. ".25" adds 2 × 100,000,000 and 5
        // × 10,000,000, which makes 250,000,000. A tenth digit is refused, as it would be finer
        // than a nanosecond.
        int scale = 100'000'000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 9) return std::nullopt;
            nanos += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
    }
    // Whatever follows the time is refused, including a zone mark such as "Z".
    if (pos != text.size()) return std::nullopt;
    if (!IsValid(y, mo, d, h, mi, s, nanos)) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s, nanos);
}

int64_t DateTime::DaysSinceEpoch() const {
    using namespace std::chrono;
    sys_days days{year_month_day{std::chrono::year{year_}, std::chrono::month{static_cast<unsigned>(month_)},
                                 std::chrono::day{static_cast<unsigned>(day_)}}};
    return days.time_since_epoch().count();
}

int64_t DateTime::NanosecondsOfDay() const {
    // The cast makes the whole sum 64-bit before it is multiplied; in nanoseconds it would not fit
    // in 32 bits.
    return (static_cast<int64_t>(hour_) * 3600 + minute_ * 60 + second_) * kNanosPerSecond + nanosecond_;
}

DateTime DateTime::FromDaysAndNanoseconds(int64_t days, int64_t nanosOfDay) {
    using namespace std::chrono;
    // Callers must have moved whole days into `days` already, as Add does; otherwise the hour
    // below could reach 24.
    assert(nanosOfDay >= 0 && nanosOfDay < kNanosPerDay);
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    int year = static_cast<int>(ymd.year());
    assert(year >= 1 && year <= 9999 && "date out of range");
    // Split by division and remainder: 3661 s gives hour 1, minute 61 % 60 = 1 and second 1.
    int64_t seconds = nanosOfDay / kNanosPerSecond;
    return DateTime(year, static_cast<int>(static_cast<unsigned>(ymd.month())),
                    static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(seconds / 3600),
                    static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                    static_cast<int>(nanosOfDay % kNanosPerSecond));
}

} // namespace platform
