/*
 * Tests how numbers, dates, and month and weekday names are written in several cultures, and how
 * numbers are read back. Most tests run a table of cases, fetch the culture by name through Get
 * and compare exact strings, so separators, rounding and leading zeros are all pinned down. The
 * current culture is shared by the whole process and expected to be es-CO by default. A test that
 * changes it therefore holds a RestoreCulture, which sets es-CO again at the end.
 */
#include "platform/system/Config.h"
#include "platform/text/Culture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Culture;
using platform::DateTime;
using platform::Weekday;

namespace {

// An unknown name fails the test but still returns a valid reference, the invariant culture, so
// the rest of a table can run. The empty name must be found as well, since the tables use it for
// the invariant culture.
const Culture& Get(const char* name) {
    const Culture* c = Culture::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : Culture::Invariant();
}

// Puts the default culture back, whatever a test set.
struct RestoreCulture {
    // As a destructor this also runs when an ASSERT leaves the test early. The result is dropped
    // on purpose, as nothing could be done with it here.
    ~RestoreCulture() { (void)Culture::SetCurrent("es-CO"); }
};

} // namespace

TEST(Culture, TheDeviceCultureIsColombianSpanishByDefault) {
    EXPECT_EQ(Culture::Current().Name(), "es-CO");
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ',');
    EXPECT_EQ(Culture::Invariant().Name(), "");
    EXPECT_EQ(Culture::Invariant().DecimalSeparator(), '.');
}

TEST(Culture, GeneralFormKeepsAtMostSevenSignificantDigits) {
    struct Case {
        const char* culture;
        float value;
        const char* expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Numbers are cut to seven significant digits and lose their trailing zeros. Plain notation
    // reaches from 0,0001 up to seven digits before the separator: 1234567 stays plain, while
    // 12345678 becomes 1,234568E+07 and 0.00001 becomes 1E-05. The exponent has a sign and at
    // least two digits. Negative zero loses its minus, and NaN and Infinity read the same in es-CO
    // as in English.
    for (const Case& c : {
             Case{"es-CO", 100.0f / 31.0f, "3,225806"},
             Case{"es-CO", 100.0f / 11.0f, "9,090909"},
             Case{"es-CO", 103.2258f, "103,2258"},
             Case{"es-CO", 109.0909f, "109,0909"},
             Case{"es-CO", 10.0f, "10"},
             Case{"es-CO", 100.0f, "100"},
             Case{"es-CO", 0.1f, "0,1"},
             Case{"es-CO", 0.0f, "0"},
             Case{"es-CO", -0.0f, "0"},
             Case{"es-CO", -3.5f, "-3,5"},
             Case{"es-CO", -1234.5678f, "-1234,568"},
             Case{"es-CO", 1234567.0f, "1234567"},
             Case{"es-CO", 12345678.0f, "1,234568E+07"},
             Case{"es-CO", 10000000.0f, "1E+07"},
             Case{"es-CO", 0.0001f, "0,0001"},
             Case{"es-CO", 0.00001f, "1E-05"},
             Case{"es-CO", 0.000123456789f, "0,0001234568"},
             Case{"es-CO", 1.5e-7f, "1,5E-07"},
             Case{"es-CO", 3.4028235e38f, "3,402823E+38"},
             Case{"en-US", 100.0f / 31.0f, "3.225806"},
             Case{"it-IT", 2.5f, "2,5"},
             Case{"", 2.5f, "2.5"},
             Case{"es-CO", std::nanf(""), "NaN"},
             Case{"es-CO", inf, "Infinity"},
             Case{"es-CO", -inf, "-Infinity"},
         }) {
        EXPECT_EQ(Get(c.culture).FormatGeneral(c.value), c.expected) << c.culture << " " << c.value;
    }
}

TEST(Culture, GeneralFormOfADoubleRoundsHalfAwayFromZeroAndMayCarryIntoTheExponent) {
    const Culture& es = Get("es-CO");
    // Seven digits of 9999999.5 round up to 10000000, which has eight. The choice between plain
    // and exponent form must therefore come after the rounding, or the result would not be 1E+07.
    EXPECT_EQ(es.FormatGeneral(9999999.5), "1E+07");
    EXPECT_EQ(es.FormatGeneral(0.125), "0,125");
    EXPECT_EQ(es.FormatGeneral(1.00000004), "1");
    // Exact binary ties: half away from zero, where round-half-even would give 1234568.
    EXPECT_EQ(es.FormatGeneral(1234567.5), "1234568");
    // This tie tells the two rules apart: half to even would keep 1234568, because 8 is even. For
    // 1234567.5 both rules give 1234568.
    EXPECT_EQ(es.FormatGeneral(1234568.5), "1234569");
    EXPECT_EQ(es.FormatGeneral(-1234568.5), "-1234569");
    EXPECT_EQ(es.FormatSignificant(3.14159265358979, 15), "3,14159265358979");
    // The limit for plain notation follows the number of digits asked for: 123456 has six digits
    // before the separator, more than the three allowed, so it takes an exponent.
    EXPECT_EQ(es.FormatSignificant(123456.0, 3), "1,23E+05");
}

TEST(Culture, ThirtyOneRaisesOfAThirtyFirstReachExactlyOneHundred) {
    // Each raise is rounded through the general form and read back, as the progress areas are.
    const Culture& es = Get("es-CO");
    // Each case adds one quotient-th of 100 the given number of times, then once more to see the
    // value after the full hundred.
    struct Case {
        float quotient;
        int steps;
        const char* afterSteps;
        const char* afterOneMore;
    };
    for (const Case& c : {Case{10, 10, "100", "110"}, Case{31, 31, "100", "103,2258"}, Case{11, 11, "100", "109,0909"}}) {
        float value = 0;
        auto raise = [&] {
            value = value + (1.0f / c.quotient) * 100.0f;
            // Rounding through the text on every step is what is being tested. With 31 the first
            // raise gives "3,225806", and the next one starts from that number, not from the
            // longer binary value.
            value = es.ParseFloat(es.FormatGeneral(value)).value();
        };
        for (int i = 0; i < c.steps; ++i) raise();
        EXPECT_EQ(es.FormatGeneral(value), c.afterSteps) << c.quotient;
        // An exact comparison works here because value was just read back from the text "100".
        EXPECT_EQ(value, 100.0f) << c.quotient;
        raise();
        EXPECT_EQ(es.FormatGeneral(value), c.afterOneMore) << c.quotient;
    }
}

TEST(Culture, ParsingAcceptsOnlyTheCulturesDecimalSeparator) {
    struct Case {
        const char* culture;
        const char* text;
        // An empty optional means that the text must be refused.
        std::optional<double> expected;
    };
    // White space around the number is ignored, but not inside it. Digits may be absent on one
    // side of the separator, though not on both, so ",5" and "5," pass while "," fails. Group
    // separators are refused, as in "1.000,5", and so are an exponent without digits, hexadecimal,
    // the words NaN and Infinity, and 1e999, which is too large for a double.
    for (const Case& c : {
             Case{"es-CO", "3,5", 3.5},
             Case{"en-US", "3.5", 3.5},
             Case{"es-CO", "3.5", std::nullopt},
             Case{"en-US", "3,5", std::nullopt},
             Case{"it-IT", "3,225806", 3.225806},
             Case{"es-CO", "  -2,25\t", -2.25},
             Case{"es-CO", "+1", 1.0},
             Case{"es-CO", ",5", 0.5},
             Case{"es-CO", "5,", 5.0},
             Case{"es-CO", "1,234568E+07", 12345680.0},
             Case{"es-CO", "1E-05", 0.00001},
             Case{"es-CO", "", std::nullopt},
             Case{"es-CO", "   ", std::nullopt},
             Case{"es-CO", ",", std::nullopt},
             Case{"es-CO", "-", std::nullopt},
             Case{"es-CO", "abc", std::nullopt},
             Case{"es-CO", "1,2,3", std::nullopt},
             Case{"es-CO", "1.000,5", std::nullopt},
             Case{"es-CO", "3 5", std::nullopt},
             Case{"es-CO", "1E", std::nullopt},
             Case{"es-CO", "NaN", std::nullopt},
             Case{"es-CO", "Infinity", std::nullopt},
             Case{"es-CO", "0x10", std::nullopt},
             Case{"es-CO", "1e999", std::nullopt},
         }) {
        EXPECT_EQ(Get(c.culture).ParseDouble(c.text), c.expected) << c.culture << " \"" << c.text << "\"";
    }
    EXPECT_EQ(Get("es-CO").ParseFloat("3,225806"), 3.225806f);
    // 1E+39 would fit a double, but the largest float is about 3.4E+38.
    EXPECT_EQ(Get("es-CO").ParseFloat("1E+39"), std::nullopt) << "beyond the range of a float";
}

TEST(Culture, GeneralFormReadsBackAsTheSameSevenDigitNumber) {
    const Culture& es = Get("es-CO");
    for (float v : {3.2258065f, 0.1f, 123456.7f, -0.00042f, 12345678.0f, 1e-12f, 65504.0f}) {
        std::string text = es.FormatGeneral(v);
        auto back = es.ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares the texts and not the floats, since seven digits may not restore the same
        // number: 12345678 is written as 1,234568E+07 and read back as 12345680, which is written
        // the same way again.
        EXPECT_EQ(es.FormatGeneral(*back), text);
    }
}

TEST(Culture, FixedFormatsRoundHalfAwayFromZeroInTheCulture) {
    struct Case {
        const char* culture;
        double value;
        int decimals;
        const char* expected;
    };
    // The double closest to 1.0005 lies slightly below it, so rounding its exact binary value
    // would give 1,000; the expected 1,001 needs rounding on the decimal digits. A carry may
    // lengthen the number, as 999.9996 becomes 1000,000, and a negative value that rounds to zero
    // loses its minus. No group separators are written.
    for (const Case& c : {
             Case{"es-CO", 3.14159, 3, "3,142"},
             Case{"es-CO", 1.0005, 3, "1,001"},
             Case{"es-CO", 2.5, 0, "3"},
             Case{"es-CO", -2.5, 0, "-3"},
             Case{"es-CO", 0.05, 1, "0,1"},
             Case{"es-CO", -0.0004, 3, "0,000"},
             Case{"es-CO", 0.0, 2, "0,00"},
             Case{"es-CO", 123.0, 3, "123,000"},
             Case{"es-CO", 999.9996, 3, "1000,000"},
             Case{"es-CO", 0.0009, 3, "0,001"},
             Case{"es-CO", 1e-9, 3, "0,000"},
             Case{"en-US", 1234.5, 2, "1234.50"},
             Case{"", 12345678.9, 1, "12345678.9"},
         }) {
        EXPECT_EQ(Get(c.culture).FormatFixed(c.value, c.decimals), c.expected) << c.culture << " " << c.value;
    }
    EXPECT_EQ(Get("es-CO").FormatFixed(100.0f / 31.0f, 3), "3,226");
    // Widened to a double, 0.1f is about 0.10000000149 and would give 0,100000001 at nine
    // decimals. A float must therefore be reduced to its seven digits before the decimals are
    // filled up with zeros.
    EXPECT_EQ(Get("es-CO").FormatFixed(0.1f, 9), "0,100000000") << "a float counts seven digits, not its binary tail";
}

TEST(Culture, CustomDateFormatsOfTheInvariantCulture) {
    const Culture& inv = Culture::Invariant();
    struct Case {
        DateTime value;
        const char* pattern;
        const char* expected;
    };
    DateTime afternoon(2021, 10, 28, 15, 6, 46);
    // HH counts to 23 and hh to 12, where hour 0 is written 12 AM and hour 12 is 12 PM. Text in
    // single or double quotes and a character after a backslash are copied literally, as is the T,
    // which is not a pattern letter. In 'it''s' two quoted pieces stand side by side, so no
    // apostrophe appears, and an unclosed quote runs to the end of the pattern.
    for (const Case& c : {
             Case{afternoon, "dd/MM/yyyy HH:mm:ss", "28/10/2021 15:06:46"},
             Case{afternoon, "dd/MM/yyyy 'a las 'hh:mm:ss tt", "28/10/2021 a las 03:06:46 PM"},
             Case{DateTime(2021, 10, 29, 9, 5, 0), "dd/MM/yyyy 'a las 'hh:mm:ss tt", "29/10/2021 a las 09:05:00 AM"},
             Case{DateTime(2021, 10, 28, 15, 7, 0), "hh:mm tt", "03:07 PM"},
             Case{DateTime(2021, 10, 28, 0, 7, 0), "hh:mm tt", "12:07 AM"},
             Case{DateTime(2021, 10, 28, 12, 7, 0), "hh:mm tt", "12:07 PM"},
             Case{DateTime(2021, 10, 28, 11, 59, 0), "hh:mm tt", "11:59 AM"},
             Case{DateTime(2021, 10, 28, 23, 0, 0), "h:mm t", "11:00 P"},
             Case{afternoon, "yyyy-MM-ddTHH:mm:ss", "2021-10-28T15:06:46"},
             Case{DateTime(2021, 4, 12), "dd/MM/yyyy HH:mm:ss", "12/04/2021 00:00:00"},
             Case{DateTime(2021, 3, 5, 7, 8, 9), "d/M/yyyy H:m:s", "5/3/2021 7:8:9"},
             Case{DateTime(2009, 3, 5), "y yy yyy yyyy", "9 09 2009 2009"},
             Case{DateTime(2021, 4, 14), "dddd d MMMM", "Wednesday 14 April"},
             Case{DateTime(2021, 4, 14), "ddd MMM", "Wed Apr"},
             Case{afternoon, "\"at\" \\h h", "at h 3"},
             Case{afternoon, "'it''s'", "its"},
             Case{afternoon, "'unclosed", "unclosed"},
         }) {
        EXPECT_EQ(inv.FormatDateTime(c.value, c.pattern), c.expected) << c.pattern;
    }
}

TEST(Culture, GeneralDateAndTimeFormOfEachCulture) {
    DateTime afternoon(2021, 10, 28, 15, 6, 46), midnight(2021, 1, 5, 0, 0, 9);
    struct Case {
        const char* culture;
        DateTime value;
        const char* expected;
    };
    // The midnight value shows differences that the afternoon hides: es-CO writes the hour as 00
    // and es-ES as 0, while en-US writes 12 and drops the leading zeros of day and month.
    for (const Case& c : {
             Case{"es-CO", afternoon, "28/10/2021 15:06:46"},
             Case{"es-CO", midnight, "05/01/2021 00:00:09"},
             Case{"es-ES", midnight, "05/01/2021 0:00:09"},
             Case{"en-US", afternoon, "10/28/2021 3:06:46 PM"},
             Case{"en-US", midnight, "1/5/2021 12:00:09 AM"},
             Case{"it-IT", afternoon, "28/10/2021 15:06:46"},
             Case{"", afternoon, "10/28/2021 15:06:46"},
         }) {
        EXPECT_EQ(Get(c.culture).FormatGeneralDateTime(c.value), c.expected) << c.culture;
    }
    // The general form of es-CO uses 24 hours, so its own afternoon marker shows only through a
    // custom pattern.
    EXPECT_EQ(Get("es-CO").FormatDateTime(afternoon, "h:mm tt"), "3:06 p. m.");
}

TEST(Culture, MonthAndWeekdayNames) {
    const char* spanish[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                               "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Months count from 1 and the array from 0. The Spanish names are expected with a capital
    // letter, also inside a formatted date as below.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Get("es-CO").MonthName(m), spanish[m - 1]);
    EXPECT_EQ(Get("es-ES").MonthName(4), "Abril");
    EXPECT_EQ(Get("it-IT").MonthName(1), "Gennaio");
    EXPECT_EQ(Get("en-US").MonthName(12), "December");

    const char* english[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The cast relies on Weekday starting with Sunday as 0.
    for (int d = 0; d < 7; ++d) EXPECT_EQ(Culture::Invariant().DayName(static_cast<Weekday>(d)), english[d]);
    EXPECT_EQ(Get("es-CO").DayName(Weekday::Wednesday), "Miércoles");
    EXPECT_EQ(Get("it-IT").DayName(Weekday::Monday), "Lunedì");
    EXPECT_EQ(Get("es-CO").FormatDateTime(DateTime(2021, 4, 11), "MMMM d-yyyy"), "Abril 11-2021");
}

TEST(Culture, SetCurrentAcceptsKnownCulturesAndRefusesOthersWithALogLine) {
    RestoreCulture restore;
    engine::LogCapture log;
    ASSERT_TRUE(Culture::SetCurrent("en-US").Ok());
    EXPECT_EQ(Culture::Current().FormatGeneral(2.5f), "2.5");
    ASSERT_TRUE(Culture::SetCurrent("it-IT").Ok());
    EXPECT_EQ(Culture::Current().Name(), "it-IT");

    // A refused name must leave the last accepted culture, it-IT, in force and not fall back to
    // the default.
    auto refused = Culture::SetCurrent("xx-YY");
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(Culture::Current().Name(), "it-IT");
    // Comparing the whole list also shows that the two accepted changes logged no warning.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"Culture: unknown culture \"xx-YY\"; keeping \"it-IT\""});
    EXPECT_EQ(Culture::Find("fr-FR"), nullptr);
}

TEST(Culture, TheLocaleSettingChoosesTheCurrentCulture) {
    RestoreCulture restore;
    platform::Config config;
    config.Set("locale", "en-US");
    Culture::ApplySettings(config);
    EXPECT_EQ(Culture::Current().Name(), "en-US");
    // The culture is en-US at this point, so an empty configuration must actively set es-CO and
    // not just leave the current culture alone.
    Culture::ApplySettings(platform::Config());
    EXPECT_EQ(Culture::Current().Name(), "es-CO") << "without the setting the app speaks Colombian Spanish";
}
