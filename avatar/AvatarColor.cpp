/*
 * Converts between engine colours and "#RRGGBB" texts, one channel at a time; a text that does not
 * fit the form gives no colour rather than a partly read one.
 */
#include "avatar/AvatarColor.h"

#include <algorithm>
#include <cmath>

namespace halden {

namespace {

// Float rounding of an 8-bit channel stays far below this; a channel between two 8-bit values is
// still truncated.
constexpr float kRoundingSlack = 1e-3f;

int Channel(float c) {
    if (!(c > 0)) return 0;  // NaN too
    // The upper limit is applied before the conversion to int, since converting a float too large
    // for int is undefined. A channel of 0.5 gives 127.5 and so 127.
    return std::clamp(int(std::floor(std::min(c, 1.0f) * 255.0f + kRoundingSlack)), 0, 255);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string AvatarColor::ToText(engine::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float c : {color.r, color.g, color.b}) {
        const int v = Channel(c);
        text += kDigits[v >> 4];
        text += kDigits[v & 15];
    }
    return text;
}

std::optional<engine::Color> AvatarColor::FromText(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        // For i = 1 the digits are text[3] and text[4], the green pair.
        const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], 1};
}

} // namespace halden
