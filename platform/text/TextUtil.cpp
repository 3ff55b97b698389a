/*
 * Works on UTF-8 text by code point instead of by byte, with utf8proc doing the decoding, the case
 * mapping and the character categories. The functions that need characters step through the text
 * with one shared decoder, which moves at least one byte even on broken input, so their loops end
 * on any content. Searching, splitting and joining compare plain bytes, and integer parsing
 * accepts ASCII only. No state is kept between calls.
 */
#include "platform/text/TextUtil.h"

#include <utf8proc.h>

#include <cassert>
#include <limits>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One step through the text: the code point at `pos` and its length in bytes. An invalid
// byte is a step of one byte with `valid` false.
struct Step {
    char32_t codePoint;
    size_t length;
    bool valid;
};

// pos must lie inside the text. The remaining size is passed along, so no terminator is needed and
// a sequence cut off at the end counts as invalid.
Step Next(std::string_view text, size_t pos) {
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                              static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    if (n <= 0 || cp < 0) return {kReplacement, 1, false};
    return {static_cast<char32_t>(cp), static_cast<size_t>(n), true};
}

void Append(std::string& out, char32_t cp) {
    // Four bytes are enough for the longest UTF-8 sequence.
    utf8proc_uint8_t buffer[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

bool IsWhiteSpace(char32_t cp) {
    // Tab to carriage return and U+0085 are control characters in Unicode, so the separator
    // categories below would miss them.
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0) return true;
    if (cp < 0x80) return false;
    auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

// Maps one code point to one, so mappings that lengthen the text, such as "ß" to "SS", cannot
// occur.
template <class Map>
std::string MapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        Step s = Next(text, pos);
        if (s.valid) Append(out, static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(s.codePoint))));
        else out += text[pos];
        pos += s.length;
    }
    return out;
}

// Byte offset of code point `index` (the text's size when it is past the end).
size_t ByteOffset(std::string_view text, size_t index) {
    // Walks from the start, so the cost grows with the index.
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) pos += Next(text, pos).length;
    return pos;
}

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

bool TextUtil::IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        Step s = Next(text, pos);
        if (!s.valid) return false;
        pos += s.length;
    }
    return true;
}

// Counts code points, not visible characters: "e" plus a combining accent is 2. Each invalid byte
// counts as 1, in step with the indexes Substring uses.
size_t TextUtil::Length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) pos += Next(text, pos).length;
    return count;
}

// Both positions are clamped, so a start past the end gives an empty string. For "Sábado", start 1
// and count 2 select bytes 1 to 3, which is "áb".
std::string TextUtil::Substring(std::string_view text, size_t start, size_t count) {
    size_t begin = ByteOffset(text, start);
    std::string_view rest = text.substr(begin);
    size_t end = count == std::string_view::npos ? rest.size() : ByteOffset(rest, count);
    return std::string(rest.substr(0, end));
}

std::u32string TextUtil::ToCodePoints(std::string_view text) {
    std::u32string out;
    for (size_t pos = 0; pos < text.size();) {
        Step s = Next(text, pos);
        out.push_back(s.codePoint);
        pos += s.length;
    }
    return out;
}

std::string TextUtil::FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints)
        Append(out, utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(cp)) ? cp : kReplacement);
    return out;
}

std::string TextUtil::ToLower(std::string_view text) { return MapCase(text, utf8proc_tolower); }

std::string TextUtil::ToUpper(std::string_view text) { return MapCase(text, utf8proc_toupper); }

std::string TextUtil::TrimStart(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        Step s = Next(text, pos);
        if (!s.valid || !IsWhiteSpace(s.codePoint)) break;
        pos += s.length;
    }
    return std::string(text.substr(pos));
}

std::string TextUtil::TrimEnd(std::string_view text) {
    // Walk forward, remembering where the last non-blank character ended.
    size_t end = 0;
    // The decoder only goes forward, so the end is not searched backwards. In "a b  " the mark
    // moves to 1, then 3, and the last two blanks are cut.
    for (size_t pos = 0; pos < text.size();) {
        Step s = Next(text, pos);
        pos += s.length;
        if (!s.valid || !IsWhiteSpace(s.codePoint)) end = pos;
    }
    return std::string(text.substr(0, end));
}

std::string TextUtil::Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string TextUtil::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    assert(!from.empty() && "ReplaceAll needs something to replace");
    // An empty search text would match at the same position forever.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t found = text.find(from, pos);
        if (found == text.npos) break;
        out.append(text, pos, found - pos);
        out.append(to);
        // Continues behind the match and does not look at inserted text again: replacing "aa" by
        // "a" in "aaa" gives "aa".
        pos = found + from.size();
    }
    out.append(text, pos);
    return out;
}

std::vector<std::string> TextUtil::Split(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string> parts;
    auto add = [&](std::string_view part) {
        if (options == SplitOptions::KeepEmpty || !part.empty()) parts.emplace_back(part);
    };
    // An empty separator would never advance the search, so the text stays one part.
    if (separator.empty()) {
        add(text);
        return parts;
    }
    size_t pos = 0;
    while (true) {
        size_t found = text.find(separator, pos);
        if (found == text.npos) break;
        add(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    // The rest after the last separator is a part too: "a,,b," has four parts with KeepEmpty, the
    // last one empty, and an empty text has one.
    add(text.substr(pos));
    return parts;
}

std::string TextUtil::Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

std::optional<int> TextUtil::ParseInt(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsAsciiBlank(text[b])) ++b;
    while (e > b && IsAsciiBlank(text[e - 1])) --e;
    bool negative = false;
    // Takes one sign only; in "+-5" the minus then fails the digit test.
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    if (b == e) return std::nullopt;
    // Accumulate the magnitude; the limit of a negative value is one larger than a positive one.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int>::min())
                                   : static_cast<int64_t>(std::numeric_limits<int>::max());
    int64_t magnitude = 0;
    for (size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after every digit stops long inputs before the 64-bit sum can overflow.
        if (magnitude > limit) return std::nullopt;
    }
    // Negated while still 64 bits wide, because the magnitude of the smallest int does not fit in
    // an int.
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace platform
