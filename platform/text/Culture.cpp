/*
 * Writes numbers and dates as text, and reads numbers back, by the rules of one culture picked
 * from a fixed table. The table is built on first use and not changed afterwards; the mutable
 * state is an atomic pointer to the current entry, so a switch swaps a pointer and leaves
 * references already handed out valid. Numbers are written out as decimal digits, rounded as text
 * and then laid out with the culture's separator. Parsing checks the text and rewrites it with a
 * point before from_chars reads it. Dates come from walking a pattern token by token.
 */
#include "platform/text/Culture.h"

#include "engine/core/Log.h"
#include "platform/system/Config.h"

#include <fmt/format.h>

#include <atomic>
#include <cassert>
#include <charconv>
#include <cmath>
#include <vector>

namespace platform {

// [SECTION] The known cultures
// [SECTION] Decimal digits and rounding
// [SECTION] Numbers
// [SECTION] Dates

// ---------------------------------------------------------------------------------------------
// [SECTION] The known cultures

namespace {

// Name tables are indexed by position: months from January at 0, weekdays from Sunday at 0. A new
// language has to keep that order, because the lookups do plain index arithmetic.
const std::array<std::string, 12> kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

const std::array<std::string, 12> kSpanishMonths = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                                   "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const std::array<std::string, 12> kSpanishMonthsShort = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
const std::array<std::string, 7> kSpanishDays = {"Domingo", "Lunes",   "Martes", "Miércoles",
                                                "Jueves",  "Viernes", "Sábado"};
const std::array<std::string, 7> kSpanishDaysShort = {"Dom", "Lun", "Mar", "Mié", "Jue", "Vie", "Sáb"};

const std::array<std::string, 12> kItalianMonths = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                                   "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
const std::array<std::string, 12> kItalianMonthsShort = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                                        "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
const std::array<std::string, 7> kItalianDays = {"Domenica", "Lunedì",  "Martedì", "Mercoledì",
                                                "Giovedì",  "Venerdì", "Sabato"};
const std::array<std::string, 7> kItalianDaysShort = {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"};

const std::vector<Culture>& Known() {
    // Built once, on the first call, and C++ makes that initialisation thread-safe. The entries
    // copy the name arrays above, which are constructed during program start-up, so the first call
    // has to come after that. Nothing may be added later: a growing vector would move its elements
    // and break the pointers that Find returns.
    static const std::vector<Culture> cultures = [] {
        std::vector<Culture> c;
        // The invariant culture has to stay the first entry, because Invariant() returns front().
        c.emplace_back(Culture::Definition{.name = "",
                                           .decimalSeparator = '.',
                                           .monthNames = kEnglishMonths,
                                           .abbreviatedMonthNames = kEnglishMonthsShort,
                                           .dayNames = kEnglishDays,
                                           .abbreviatedDayNames = kEnglishDaysShort,
                                           .generalDateTimePattern = "MM/dd/yyyy HH:mm:ss"});
        c.emplace_back(Culture::Definition{.name = "es-CO",
                                           .decimalSeparator = ',',
                                           .monthNames = kSpanishMonths,
                                           .abbreviatedMonthNames = kSpanishMonthsShort,
                                           .dayNames = kSpanishDays,
                                           .abbreviatedDayNames = kSpanishDaysShort,
                                           .amDesignator = "a. m.",
                                           .pmDesignator = "p. m.",
                                           .generalDateTimePattern = "dd/MM/yyyy HH:mm:ss"});
        // The single H is what sets this entry's pattern apart from es-CO: five past nine reads
        // "9:05:00" here and "09:05:00" there.
        c.emplace_back(Culture::Definition{.name = "es-ES",
                                           .decimalSeparator = ',',
                                           .monthNames = kSpanishMonths,
                                           .abbreviatedMonthNames = kSpanishMonthsShort,
                                           .dayNames = kSpanishDays,
                                           .abbreviatedDayNames = kSpanishDaysShort,
                                           .amDesignator = "a. m.",
                                           .pmDesignator = "p. m.",
                                           .generalDateTimePattern = "dd/MM/yyyy H:mm:ss"});
        c.emplace_back(Culture::Definition{.name = "en-US",
                                           .decimalSeparator = '.',
                                           .monthNames = kEnglishMonths,
                                           .abbreviatedMonthNames = kEnglishMonthsShort,
                                           .dayNames = kEnglishDays,
                                           .abbreviatedDayNames = kEnglishDaysShort,
                                           .generalDateTimePattern = "M/d/yyyy h:mm:ss tt"});
        c.emplace_back(Culture::Definition{.name = "it-IT",
                                           .decimalSeparator = ',',
                                           .monthNames = kItalianMonths,
                                           .abbreviatedMonthNames = kItalianMonthsShort,
                                           .dayNames = kItalianDays,
                                           .abbreviatedDayNames = kItalianDaysShort,
                                           .generalDateTimePattern = "dd/MM/yyyy HH:mm:ss"});
        return c;
    }();
    return cultures;
}

std::atomic<const Culture*>& CurrentSlot() {
    // Current() dereferences this pointer without a test, so the name given here must exist in the
    // table. Being a local static, it is set up on first use, which in turn builds the table.
    static std::atomic<const Culture*> current{Culture::Find("es-CO")};
    return current;
}

} // namespace

Culture::Culture(Definition definition) : def_(std::move(definition)) {}

const Culture& Culture::Current() { return *CurrentSlot().load(); }

const Culture& Culture::Invariant() { return Known().front(); }

// The comparison is exact and case-sensitive, so "es-co" is not found. The result points into the
// static table and needs no release.
const Culture* Culture::Find(std::string_view name) {
    for (const Culture& c : Known())
        if (c.Name() == name) return &c;
    return nullptr;
}

engine::Result<void> Culture::SetCurrent(std::string_view name) {
    const Culture* culture = Find(name);
    if (!culture) {
        engine::LogWarning(fmt::format("Culture: unknown culture \"{}\"; keeping \"{}\"", engine::LogQuote(name),
                                       Current().Name()));
        return engine::Result<void>::Failure(fmt::format("unknown culture \"{}\"", engine::LogQuote(name)));
    }
    // Reached only with a pointer that Find returned, so the slot never holds null. A caller still
    // using an earlier Current() reference goes on with the old culture.
    CurrentSlot().store(culture);
    return engine::Result<void>::Success();
}

// The result can be dropped because SetCurrent has already logged a failure. An unknown name in
// the setting keeps whichever culture was current, which need not be the default.
void Culture::ApplySettings(const Config& config) { (void)SetCurrent(config.GetString("locale", "es-CO")); }

const std::string& Culture::MonthName(int month) const {
    assert(month >= 1 && month <= 12);
    // Months count from 1 and the array from 0, so March (3) reads slot 2.
    return def_.monthNames[month - 1];
}

const std::string& Culture::AbbreviatedMonthName(int month) const {
    assert(month >= 1 && month <= 12);
    return def_.abbreviatedMonthNames[month - 1];
}

// The enum value is used directly as the index, so Weekday has to number the days from Sunday = 0
// to Saturday = 6.
const std::string& Culture::DayName(Weekday day) const { return def_.dayNames[static_cast<int>(day)]; }

const std::string& Culture::AbbreviatedDayName(Weekday day) const {
    return def_.abbreviatedDayNames[static_cast<int>(day)];
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Decimal digits and rounding
//
// A finite number as decimal digits: value = d0.d1d2... × 10^exponent, with d0 != 0 unless the
// value is zero (digits "0"). Rounding works on these digits, half away from zero, the way
// people round on paper.

namespace {

// The sign is kept apart from the digits, so rounding works on the magnitude alone. The default
// values are the one form of zero, and the rounding code assigns them whenever nothing is left.
struct DecimalDigits {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;

    // Also true for an empty digit string, which can occur while rounding keeps no digits.
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The exact binary value written with enough digits that rounding it again to 17 or fewer
// digits cannot be disturbed by fmt's own rounding of the last digit.
DecimalDigits ExactDigits(double value) {
    // NaN and infinity have no exponent part to split off below, so callers must deal with them
    // first.
    assert(std::isfinite(value));
    // Yields one digit, a point, 60 more digits and an exponent. For -0.25 the text is
    // "-2.5000...e-01", which becomes negative, digits "25000..." and exponent -1.
    std::string text = fmt::format("{:.60e}", value);
    DecimalDigits d;
    size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    size_t e = text.find('e');
    d.digits.clear();
    for (size_t i = pos; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    d.exponent = std::stoi(text.substr(e + 1));
    // Negative zero loses its sign here, so it prints like plain zero.
    if (d.IsZero()) {
        d.digits = "0";
        d.exponent = 0;
        d.negative = false;
    }
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; keep may be 0 or negative (the
// value is then below the last kept place and rounds to 0 or to one unit of that place).
void RoundKeeping(DecimalDigits& d, int keep) {
    if (d.IsZero()) return;
    // The value is then less than a tenth of one unit of the last kept place, too small to round
    // up. For 0.04 with no decimals, exponent -2 gives keep = -1 and the result is 0.
    if (keep < 0) {
        d = DecimalDigits{};
        return;
    }
    // There is nothing to drop, and the index in the next step would be out of range.
    if (static_cast<size_t>(keep) >= d.digits.size()) return;
    // The first dropped digit alone decides: 5 or more means at least half a unit. As the sign is
    // stored separately, this rounds away from zero for negative values too.
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) {
        // With keep at 0 the string is now empty, as for 0.3 rounded to no decimals; resetting
        // restores the standard zero and clears the sign.
        if (d.IsZero() || d.digits.empty()) d = DecimalDigits{};
        return;
    }
    // Carry leftwards: nines turn into zeros until a smaller digit can take the one. Keeping three
    // digits of "1996" gives "199", then "100", then "200".
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        // 999 → 1000, or nothing kept and the dropped part rounds up to one unit.
        d.digits.insert(d.digits.begin(), '1');
        // The new leading digit stands one place higher, so the exponent must follow. 0.7 kept to
        // zero digits goes from exponent -1 to "1" with exponent 0, which is 1.
        ++d.exponent;
    }
}

// At least one digit stays, so "0" survives. The exponent belongs to the first digit and is not
// affected by cutting at the end.
void TrimTrailingZeros(DecimalDigits& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

DecimalDigits RoundSignificant(double value, int significant) {
    DecimalDigits d = ExactDigits(value);
    RoundKeeping(d, significant);
    TrimTrailingZeros(d);
    if (d.IsZero()) d = DecimalDigits{};
    return d;
}

std::string NonFinite(double value) {
    // NaN must be tested first: it compares false with 0 and would otherwise read "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string GeneralForm(double value, int significant, char separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    DecimalDigits d = RoundSignificant(value, significant);
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const std::string& ds = d.digits;
    // The exponent is taken after rounding, which can raise it. 9999999.6 at seven digits rounds
    // to 10000000, so its exponent is 7 and it prints as "1E+07".
    bool scientific = d.exponent >= significant || d.exponent < -4;
    if (scientific) {
        out += ds[0];
        if (ds.size() > 1) {
            out += separator;
            out.append(ds, 1);
        }
        // The exponent has at least two digits and grows when needed: "E+07", "E-05", "E+100".
        out += fmt::format("E{}{:02}", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    } else if (d.exponent >= 0) {
        size_t intDigits = static_cast<size_t>(d.exponent) + 1;
        // Trimming removed trailing zeros, so places before the separator may have to be refilled:
        // 1200 is held as "12" with exponent 3 and gets two zeros back.
        if (ds.size() <= intDigits) {
            out += ds;
            out.append(intDigits - ds.size(), '0');
        } else {
            out.append(ds, 0, intDigits);
            out += separator;
            out.append(ds, intDigits);
        }
    } else {
        out += '0';
        out += separator;
        // The zeros between the separator and the first digit: 0.0025 has digits "25" and exponent
        // -3, so two zeros go in front of them.
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += ds;
    }
    return out;
}

std::string FixedForm(double value, int preRoundDigits, int decimals, char separator) {
    assert(decimals >= 0 && decimals <= 30);
    if (!std::isfinite(value)) return NonFinite(value);
    // The first rounding removes the binary tail. 2.675 is stored slightly below that value; at 15
    // digits it becomes "2675" again, so rounding to two decimals sees a 5 and gives 2.68.
    DecimalDigits d = RoundSignificant(value, preRoundDigits);
    // exponent + 1 digits stand before the separator, so this keeps those plus the decimals. The
    // sum is 0 or negative for small values, which RoundKeeping accepts.
    RoundKeeping(d, d.exponent + 1 + decimals);
    // The sign is decided after rounding, so -0.001 with two decimals reads 0.00 without a minus.
    std::string out = d.IsZero() || !d.negative ? "" : "-";
    const std::string& ds = d.IsZero() ? std::string("0") : d.digits;
    int exponent = d.IsZero() ? 0 : d.exponent;
    std::string integer, fraction;
    if (exponent >= 0) {
        size_t intDigits = static_cast<size_t>(exponent) + 1;
        integer = ds.substr(0, std::min(intDigits, ds.size()));
        integer.append(intDigits - integer.size(), '0');
        if (ds.size() > intDigits) fraction = ds.substr(intDigits);
    } else {
        integer = "0";
        // Restores the zeros after the separator: 0.05 has digits "5" and exponent -2, which gives
        // "05".
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + ds;
    }
    // Rounding has already limited the fraction to this length, so the resize only pads: 3.5 with
    // three decimals gets "500".
    fraction.resize(static_cast<size_t>(decimals), '0');
    out += integer;
    if (decimals > 0) {
        out += separator;
        out += fraction;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Numbers

std::string Culture::FormatGeneral(float value) const {
    // Widening a float to double is exact but shows its binary tail: 0.1f becomes 0.10000000149.
    // Seven digits hide that again.
    return GeneralForm(static_cast<double>(value), 7, def_.decimalSeparator);
}

std::string Culture::FormatGeneral(double value) const { return GeneralForm(value, 7, def_.decimalSeparator); }

std::string Culture::FormatSignificant(double value, int significantDigits) const {
    assert(significantDigits >= 1 && significantDigits <= 17);
    // The digit count also sets where the exponent form starts: 1234 with three digits has
    // exponent 3 and prints as "1,23E+03" in Spanish.
    return GeneralForm(value, significantDigits, def_.decimalSeparator);
}

std::string Culture::FormatFixed(double value, int decimals) const {
    return FixedForm(value, 15, decimals, def_.decimalSeparator);
}

std::string Culture::FormatFixed(float value, int decimals) const {
    // Seven digits are all that is kept of a float, before the separator as well: 16777216 with no
    // decimals reads "16777220".
    return FixedForm(static_cast<double>(value), 7, decimals, def_.decimalSeparator);
}

namespace {
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

// Checks the culture's number form and rewrites it in the form from_chars reads ("-3.5e2").
std::optional<std::string> Culture::NormalizeNumber(std::string_view text) const {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::string out;
    size_t i = b;
    // A leading plus is dropped because from_chars does not accept one; a minus is passed on.
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out += '-';
        ++i;
    }
    // Counts digits on both sides of the separator together, so in Spanish "3," and ",5" pass
    // while "," alone fails. Words such as "NaN" and "Infinity" stop here too, although from_chars
    // would read them.
    size_t digits = 0;
    while (i < e && IsDigit(text[i])) {
        out += text[i++];
        ++digits;
    }
    if (i < e && text[i] == def_.decimalSeparator) {
        out += '.';
        ++i;
        while (i < e && IsDigit(text[i])) {
            out += text[i++];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        // Unlike the leading sign, a plus in the exponent is valid for from_chars and can be
        // copied.
        if (i < e && (text[i] == '+' || text[i] == '-')) out += text[i++];
        size_t expDigits = 0;
        while (i < e && IsDigit(text[i])) {
            out += text[i++];
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    // Whatever the steps above did not consume makes the text invalid. "1.234,5" in Spanish stops
    // at the point, and "1 2" at the inner blank.
    if (i != e) return std::nullopt;
    return out;
}

std::optional<double> Culture::ParseDouble(std::string_view text) const {
    auto normal = NormalizeNumber(text);
    if (!normal) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(normal->data(), normal->data() + normal->size(), value);
    // Well-formed text can still be out of range: "1e999" fits no double and gives no value.
    if (ec != std::errc() || ptr != normal->data() + normal->size()) return std::nullopt;
    return value;
}

std::optional<float> Culture::ParseFloat(std::string_view text) const {
    auto normal = NormalizeNumber(text);
    if (!normal) return std::nullopt;
    float value = 0;
    // Read directly as a float instead of narrowing ParseDouble's result, so the value is rounded
    // once and "1e39", which fits a double only, is refused.
    auto [ptr, ec] = std::from_chars(normal->data(), normal->data() + normal->size(), value);
    if (ec != std::errc() || ptr != normal->data() + normal->size()) return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Dates

std::string Culture::FormatDateTime(const DateTime& value, std::string_view pattern) const {
    std::string out;
    size_t i = 0;
    // Length of the run of c that starts at i, at least 1. The run's length selects the form of a
    // token.
    auto repeat = [&](char c) {
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        return n;
    };
    auto number = [&](int v, size_t width) { out += fmt::format("{:0{}}", v, width); };
    while (i < pattern.size()) {
        char c = pattern[i];
        size_t n = 0;
        switch (c) {
        case 'd':
            n = repeat(c);
            if (n <= 2) number(value.Day(), n);
            else out += n == 3 ? AbbreviatedDayName(value.DayOfWeek()) : DayName(value.DayOfWeek());
            break;
        case 'M':
            n = repeat(c);
            if (n <= 2) number(value.Month(), n);
            else out += n == 3 ? AbbreviatedMonthName(value.Month()) : MonthName(value.Month());
            break;
        case 'y':
            n = repeat(c);
            // For 2005, "y" gives 5, "yy" gives 05, "yyyy" gives 2005 and "yyyyy" gives 02005.
            if (n == 1) number(value.Year() % 100, 1);
            else if (n == 2) number(value.Year() % 100, 2);
            else number(value.Year(), n);
            break;
        case 'H':
            n = repeat(c);
            // Longer runs are consumed whole but print as two digits, so "HHH" gives the same as
            // "HH".
            number(value.Hour(), std::min<size_t>(n, 2));
            break;
        case 'h': {
            n = repeat(c);
            // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1.
            int h12 = value.Hour() % 12;
            number(h12 == 0 ? 12 : h12, std::min<size_t>(n, 2));
            break;
        }
        case 'm':
            n = repeat(c);
            number(value.Minute(), std::min<size_t>(n, 2));
            break;
        case 's':
            n = repeat(c);
            number(value.Second(), std::min<size_t>(n, 2));
            break;
        case 't': {
            n = repeat(c);
            const std::string& designator = value.Hour() < 12 ? def_.amDesignator : def_.pmDesignator;
            if (n == 1) {
                // Takes a single byte, so a designator has to begin with an ASCII letter for "t"
                // to print a whole character.
                if (!designator.empty()) out += designator.front();
            } else {
                out += designator;
            }
            break;
        }
        // Quotes are needed for words containing token letters: "d 'de' MMMM" gives "5 de Marzo",
        // while an unquoted "de" would print the day again. A quote that is not closed runs to the
        // end of the pattern.
        case '\'':
        case '"': {
            // A quoted literal runs to the matching quote; a backslash inside escapes one char.
            n = 1;
            while (i + n < pattern.size() && pattern[i + n] != c) {
                if (pattern[i + n] == '\\' && i + n + 1 < pattern.size()) ++n;
                out += pattern[i + n];
                ++n;
            }
            if (i + n < pattern.size()) ++n; // the closing quote
            break;
        }
        case '\\':
            n = 1;
            // A lone backslash at the end of the pattern prints nothing.
            if (i + 1 < pattern.size()) {
                out += pattern[i + 1];
                n = 2;
            }
            break;
        case '%':
            n = 1; // marks a one-letter custom pattern; it prints nothing
            break;
        default:
            // Copies one byte at a time. Token letters are ASCII, so the bytes of a longer UTF-8
            // character all pass through here unchanged.
            out += c;
            n = 1;
            break;
        }
        // Each case must set n to at least 1, or the loop would not move on.
        i += n;
    }
    return out;
}

} // namespace platform
