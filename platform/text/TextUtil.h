#pragma once
// TextUtil: text helpers for UTF-8 strings, the only text encoding of the app.
//
// Lengths and positions are counted in code points ("Autodirección" has 13), never in bytes.
// Bytes that are not valid UTF-8 are kept as they are and count as one character each, so a
// damaged text from a file never makes a helper fail or drop data.
//
// Case mapping is Unicode simple case mapping (utf8proc): "SÍ" → "sí", "Ñ" → "ñ", "É" → "é";
// it does not depend on the culture. Comparisons (Contains, StartsWith, ...) are ordinal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SplitOptions { KeepEmpty, RemoveEmpty };

class TextUtil {
public:
    TextUtil() = delete;

    static bool IsValidUtf8(std::string_view text);
    // Number of code points.
    static size_t Length(std::string_view text);
    // Up to `count` code points from code point `start` (clamped to the text).
    static std::string Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);
    // The code points of the text (invalid bytes become U+FFFD).
    static std::u32string ToCodePoints(std::string_view text);
    static std::string FromCodePoints(std::u32string_view codePoints);

    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);

    // Trims Unicode white space (blanks, tabs, line breaks, no-break spaces, ...).
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
    static bool IsNullOrWhiteSpace(std::string_view text) { return Trim(text).empty(); }

    // Replaces every occurrence of `from` (which must not be empty) by `to`, left to right.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
    // Splits at every occurrence of `separator`; an empty separator gives the whole text.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          SplitOptions options = SplitOptions::KeepEmpty);
    static std::string Join(const std::vector<std::string>& parts, std::string_view separator);

    static bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
    static bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
    static bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

    // Reads a decimal integer: optional surrounding blanks (space, tab, line breaks), an optional
    // + or -, then ASCII digits only (leading zeros are fine). Letters, inner blanks, decimal
    // points or a value outside the 32-bit range give nullopt.
    static std::optional<int> ParseInt(std::string_view text);
};

} // namespace platform
