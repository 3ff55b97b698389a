#pragma once
// AvatarColor: the avatar's colours as stored texts, "#RRGGBB".
//
// Writing: "#" and two upper-case hexadecimal digits for each of red, green and blue; a channel
// (0 to 1, kept in range) times 255, truncated toward zero. Alpha is not stored: white is
// "#FFFFFF". A colour read from a text is written back as the same text: a channel that is an
// 8-bit value up to float rounding (244 / 255 × 255 = 243.99998) counts as that value, so saving
// an avatar again never darkens it by one step.
// Reading: exactly that form (hexadecimal digits of either case), alpha 1; anything else,
// the empty text included, gives no colour.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace halden {

class AvatarColor {
public:
    static std::string ToText(engine::Color color);
    static std::optional<engine::Color> FromText(std::string_view text);
};

} // namespace halden
