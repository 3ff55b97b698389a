/*
 * Converts between UTF-8 and code points by moving six payload bits per continuation byte. Decode
 * walks the bytes once, and the string form of Encode joins the results of the single-character
 * form. No state is kept between calls.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // One code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t length;
        if (c < 0x80) cp = c, length = 1;
        else if ((c >> 5) == 0x6) cp = c & 0x1F, length = 2;
        else if ((c >> 4) == 0xE) cp = c & 0x0F, length = 3;
        else if ((c >> 3) == 0x1E) cp = c & 0x07, length = 4;
        else cp = 0, length = 0;
        // Also false when the text ends inside a sequence, which keeps the loop below within
        // bounds.
        bool ok = length > 0 && i + length <= s.size();
        for (size_t k = 1; ok && k < length; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips just one byte, so a good character after a broken lead survives: C3 41 gives
            // U+FFFD, then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        // For U+00F1 the top bits are 3, giving C3, and the low six are 31 hex, giving B1.
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string Encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) out += Encode(c);
    return out;
}

size_t Length(std::string_view s) {
    size_t n = 0;
    // Continuation bytes are passed over, so in valid text each character counts once, at its lead
    // byte.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace engine::utf8
