#pragma once
// Culture: the device locale's number and date forms, and the invariant culture.
//
// The app runs in Spanish (Colombia) unless the "locale" setting says otherwise. Known cultures:
//
// | name    | decimal | month / weekday names | AM / PM      | general date-and-time form |
// |---------|---------|-----------------------|--------------|----------------------------|
// | ""      | .       | English               | AM / PM      | MM/dd/yyyy HH:mm:ss        |  (invariant)
// | "es-CO" | ,       | Spanish               | a. m. / p. m.| dd/MM/yyyy HH:mm:ss        |  (default)
// | "es-ES" | ,       | Spanish               | a. m. / p. m.| dd/MM/yyyy H:mm:ss         |
// | "en-US" | .       | English               | AM / PM      | M/d/yyyy h:mm:ss tt        |
// | "it-IT" | ,       | Italian               | AM / PM      | dd/MM/yyyy HH:mm:ss        |
//
// NOTE: the Colombian general form uses a 24-hour clock on purpose. Colombian desktops often
// show "3:06:46 p. m.", but a time stamp the student reads in a profile should be unambiguous
// and sort like the Spanish one; the pattern is the short date plus a 24-hour long time.
//
// Month and weekday names start with a capital letter in every culture ("Enero", "Lunedì"),
// because the screens show them at the start of a label.
//
// Numbers:
// - FormatGeneral: the "general form" of a number: at most seven significant digits (rounded
//   half away from zero), no trailing zeros, the culture's decimal separator, and the exponent
//   form "1,234568E+07" only for values of ten million and above or below 0.0001 (as a 32-bit
//   float prints on the platforms the app's records were first written on). 100/31 in Spanish
//   reads "3,225806"; 10 reads "10"; -0 reads "0". NaN and infinities read "NaN", "Infinity",
//   "-Infinity".
// - FormatFixed: a fixed number of decimals ("0.000" → FormatFixed(v, 3)); a double is first
//   rounded to 15 significant digits and a float to 7, then to the decimals, half away from
//   zero, so 1.0005 gives "1,001" and never "1,000" because of its binary form.
// - ParseDouble / ParseFloat: optional white space, an optional sign, digits with at most one
//   decimal separator of the culture (the other separator is refused, so "3.5" is not a number
//   in Spanish), an optional exponent. Group separators are not accepted.
//
// Dates: FormatDateTime(value, pattern) with the custom pattern tokens
//   d dd ddd dddd   day of month, 2 digits, abbreviated / full weekday name
//   M MM MMM MMMM   month, 2 digits, abbreviated / full month name
//   y yy yyy yyyy   year (y: without century, no padding; yy: 2 digits; yyy: 3+ digits; yyyy: 4)
//   H HH h hh       hour (24-hour / 12-hour clock; 0 shows as 12 on the 12-hour clock)
//   m mm s ss       minutes, seconds
//   t tt            first letter of / full AM-PM designator
//   'text' "text"   literal text;  \c  the character c
// Any other character is copied as it is ('/', ':', blanks, letters without a meaning).
//
// Cultures are immutable and live for the whole run; Current() and SetCurrent() may be called
// from any thread.

#include "engine/core/Result.h"
#include "platform/system/DateTime.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Config;

class Culture {
public:
    struct Definition {
        std::string name;                 // "es-CO"; empty for the invariant culture
        char decimalSeparator = '.';
        std::array<std::string, 12> monthNames;
        std::array<std::string, 12> abbreviatedMonthNames;
        std::array<std::string, 7> dayNames; // Sunday first
        std::array<std::string, 7> abbreviatedDayNames;
        std::string amDesignator = "AM";
        std::string pmDesignator = "PM";
        std::string generalDateTimePattern = "MM/dd/yyyy HH:mm:ss";
    };

    explicit Culture(Definition definition);

    // The device culture (es-CO until SetCurrent or ApplySettings changes it).
    static const Culture& Current();
    // Makes a known culture current; an unknown name is refused, logged, and changes nothing.
    static engine::Result<void> SetCurrent(std::string_view name);
    // Sets the current culture from the "locale" setting (default "es-CO").
    static void ApplySettings(const Config& config);
    static const Culture& Invariant();
    // A known culture by name ("" is the invariant one), or nullptr.
    static const Culture* Find(std::string_view name);

    const std::string& Name() const { return def_.name; }
    char DecimalSeparator() const { return def_.decimalSeparator; }
    const std::string& MonthName(int month) const;        // 1 to 12
    const std::string& AbbreviatedMonthName(int month) const;
    const std::string& DayName(Weekday day) const;
    const std::string& AbbreviatedDayName(Weekday day) const;
    const std::string& AmDesignator() const { return def_.amDesignator; }
    const std::string& PmDesignator() const { return def_.pmDesignator; }
    const std::string& GeneralDateTimePattern() const { return def_.generalDateTimePattern; }

    std::string FormatGeneral(float value) const;
    std::string FormatGeneral(double value) const;
    // The general form with another number of significant digits (1 to 17).
    std::string FormatSignificant(double value, int significantDigits) const;
    std::string FormatFixed(double value, int decimals) const;
    std::string FormatFixed(float value, int decimals) const;
    std::optional<double> ParseDouble(std::string_view text) const;
    std::optional<float> ParseFloat(std::string_view text) const;

    std::string FormatDateTime(const DateTime& value, std::string_view pattern) const;
    // The culture's general date-and-time form (the table above).
    std::string FormatGeneralDateTime(const DateTime& value) const {
        return FormatDateTime(value, def_.generalDateTimePattern);
    }

private:
    std::optional<std::string> NormalizeNumber(std::string_view text) const;

    Definition def_;
};

} // namespace platform
