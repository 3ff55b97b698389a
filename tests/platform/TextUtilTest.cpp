/*
 * Checks a set of string helpers on UTF-8 text against literal inputs and expected results. The
 * tests share no state; where one function has many inputs, a table is looped over and the failing
 * text goes into the message. Together they fix how a damaged byte is treated, which depends on
 * the call: lower-casing keeps it, counting takes it as one code point, decoding turns it into
 * U+FFFD and the validity check rejects the text.
 */
#include "platform/text/TextUtil.h"

#include <gtest/gtest.h>

#include <limits>

using platform::SplitOptions;
using platform::TextUtil;

TEST(TextUtil, LowerCasingHandlesAccentedLetters) {
    struct Case {
        const char* text;
        const char* lower;
    };
    for (const Case& c : {Case{"SÍ", "sí"}, Case{"Autodirección", "autodirección"}, Case{"Ñ", "ñ"},
                          Case{"ÁÉÍÓÚÜ", "áéíóúü"}, Case{"Trabajo", "trabajo"}, Case{"MiEdO", "miedo"},
                          Case{"ÇA VA", "ça va"}, Case{"ΑΘΗΝΑ", "αθηνα"}, Case{"¿QUÉ? ¡YA!", "¿qué? ¡ya!"},
                          Case{"123 😀", "123 😀"}, Case{"", ""}}) {
        EXPECT_EQ(TextUtil::ToLower(c.text), c.lower) << c.text;
    }
    EXPECT_EQ(TextUtil::ToUpper("ñandú sí"), "ÑANDÚ SÍ");
    // The literal is in two pieces because a hex escape swallows every hex digit after it: \xFFB
    // would be one escape, too large for a char.
    EXPECT_EQ(TextUtil::ToLower("A\xFF" "B"), "a\xFF" "b") << "an invalid byte is kept as it is";
}

TEST(TextUtil, LengthAndSubstringCountCodePoints) {
    // The ó takes two bytes in UTF-8, so a byte count would give 14 here.
    EXPECT_EQ(TextUtil::Length("Autodirección"), 13u);
    EXPECT_EQ(TextUtil::Length(""), 0u);
    EXPECT_EQ(TextUtil::Length("ñ"), 1u);
    EXPECT_EQ(TextUtil::Length("😀 sí"), 4u);
    EXPECT_EQ(TextUtil::Length("a\xFF"), 2u);

    struct Case {
        const char* text;
        size_t start, count;
        const char* expected;
    };
    // Start and count are code points too: index 4 is the d, and five from there give "direc". A
    // count past the end is cut to what is left, and a start at or beyond the end gives an empty
    // string, where std::string::substr would throw for 10.
    for (const Case& c : {Case{"Autodirección", 4, 5, "direc"}, Case{"Autodirección", 9, 100, "ción"},
                          Case{"año", 1, std::string::npos, "ño"}, Case{"año", 3, 1, ""}, Case{"año", 10, 2, ""},
                          Case{"😀😃😄", 1, 1, "😃"}, Case{"sí", 0, 0, ""}}) {
        EXPECT_EQ(TextUtil::Substring(c.text, c.start, c.count), c.expected) << c.text << " " << c.start;
    }
    EXPECT_EQ(TextUtil::FromCodePoints(TextUtil::ToCodePoints("Ñandú 😀")), "Ñandú 😀");
    // Decoding loses a damaged byte, so the round trip above holds only for valid text.
    EXPECT_EQ(TextUtil::ToCodePoints("\xFF"), std::u32string(1, U'\uFFFD'));
}

TEST(TextUtil, TrimRemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
    EXPECT_EQ(TextUtil::Trim("  hola \t\n"), "hola");
    // These three spaces take two or three bytes each, so a trim that tests single bytes with
    // isspace would miss them.
    EXPECT_EQ(TextUtil::Trim("\u00A0hola mundo\u2003\u3000"), "hola mundo");
    EXPECT_EQ(TextUtil::Trim("   "), "");
    EXPECT_EQ(TextUtil::Trim(""), "");
    EXPECT_EQ(TextUtil::TrimStart("  a b  "), "a b  ");
    EXPECT_EQ(TextUtil::TrimEnd("  a b  "), "  a b");
    EXPECT_EQ(TextUtil::Trim(" ñ "), "ñ");
    EXPECT_TRUE(TextUtil::IsNullOrWhiteSpace(" \t\u00A0"));
    EXPECT_FALSE(TextUtil::IsNullOrWhiteSpace(" . "));
}

TEST(TextUtil, ReplaceSplitAndJoin) {
    EXPECT_EQ(TextUtil::ReplaceAll("Hola soy lumo", " ", "%20"), "Hola%20soy%20lumo");
    // Matches are taken from the left and don't overlap: the first two letters become b and the
    // third stays.
    EXPECT_EQ(TextUtil::ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(TextUtil::ReplaceAll("sin cambios", "x", "y"), "sin cambios");
    EXPECT_EQ(TextUtil::ReplaceAll("año año", "ñ", "nn"), "anno anno");

    using V = std::vector<std::string>;
    // Two separators in a row enclose an empty field, which is kept unless RemoveEmpty is given.
    EXPECT_EQ(TextUtil::Split("a b  c", " "), (V{"a", "b", "", "c"}));
    EXPECT_EQ(TextUtil::Split("a b  c", " ", SplitOptions::RemoveEmpty), (V{"a", "b", "c"}));
    // Empty text is one empty field, not an empty list.
    EXPECT_EQ(TextUtil::Split("", ","), (V{""}));
    EXPECT_EQ(TextUtil::Split("Alegría, Miedo, Ira", ", "), (V{"Alegría", "Miedo", "Ira"}));
    EXPECT_EQ(TextUtil::Split("abc", ""), (V{"abc"}));
    EXPECT_EQ(TextUtil::Join(V{"Hola", "soy", "lumo"}, "%20"), "Hola%20soy%20lumo");
    EXPECT_EQ(TextUtil::Join(V{}, ","), "");
    // Joining undoes splitting only because the empty field between the commas is kept.
    EXPECT_EQ(TextUtil::Join(TextUtil::Split("x,,y", ","), ","), "x,,y");

    EXPECT_TRUE(TextUtil::Contains("Autodirección", "dirección"));
    EXPECT_FALSE(TextUtil::Contains("Autodirección", "DIRECCIÓN")) << "comparisons are ordinal";
    EXPECT_TRUE(TextUtil::StartsWith("tel://300", "tel://"));
    EXPECT_TRUE(TextUtil::EndsWith("userImage.png", ".png"));
    // A suffix longer than the text must give false, not a position that wraps below zero.
    EXPECT_FALSE(TextUtil::EndsWith("png", "userImage.png"));
}

TEST(TextUtil, IntegersParseAsDecimalNumbersWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Leading zeros don't count towards overflow. The negative limit is one further from zero than
    // the positive, so parsing the digits into an int and negating afterwards would lose
    // -2147483648. Plain spaces, tabs and newlines around the number are skipped, but a no-break
    // space is not, although Trim removes it.
    for (const Case& c : {
             Case{"42", 42},
             Case{" 42 ", 42},
             Case{"\t7\n", 7},
             Case{"007", 7},
             Case{"00000000000000000000012", 12},
             Case{"-5", -5},
             Case{"+5", 5},
             Case{"0", 0},
             Case{"-0", 0},
             Case{"2147483647", std::numeric_limits<int>::max()},
             Case{"-2147483648", std::numeric_limits<int>::min()},
             Case{"2147483648", std::nullopt},
             Case{"-2147483649", std::nullopt},
             Case{"99999999999999999999", std::nullopt},
             Case{"", std::nullopt},
             Case{"   ", std::nullopt},
             Case{"-", std::nullopt},
             Case{"+-1", std::nullopt},
             Case{"12a", std::nullopt},
             Case{"a12", std::nullopt},
             Case{"1 2", std::nullopt},
             Case{"- 1", std::nullopt},
             Case{"1.0", std::nullopt},
             Case{"1,0", std::nullopt},
             Case{"0x10", std::nullopt},
             Case{"1e3", std::nullopt},
             Case{"١٢", std::nullopt},
             Case{"\u00A012", std::nullopt},
         }) {
        EXPECT_EQ(TextUtil::ParseInt(c.text), c.expected) << "\"" << c.text << "\"";
    }
}

TEST(TextUtil, ValidUtf8IsToldApartFromDamagedBytes) {
    for (const char* ok : {"", "año", "😀", "\u00A0", "\xF4\x8F\xBF\xBF"}) EXPECT_TRUE(TextUtil::IsValidUtf8(ok)) << ok;
    // Covers cut-off sequences, overlong forms, a surrogate, a value above U+10FFFF and bytes that
    // can't start a character. The message prints the first byte as a number, since the text
    // itself isn't printable.
    for (const char* bad : {"\xC3", "a\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xFF", "\x80"})
        EXPECT_FALSE(TextUtil::IsValidUtf8(bad)) << "bytes starting with " << int(static_cast<unsigned char>(bad[0]));
}
