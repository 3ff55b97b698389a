#pragma once
// SdlImageCodec: picture decoding and encoding through SDL2_image, for Texture2D. Pixels are
// RGBA8 with row 0 at the bottom (the engine's convention).

#include "engine/core/Result.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

class SdlImageCodec {
public:
    // PNG, JPEG and the other bitmap formats SDL2_image knows.
    static Result<DecodedImage> Decode(std::span<const uint8_t> bytes);
    // SVG rasterised at width × height (0: the picture's own size on that axis, keeping the
    // aspect ratio when only one is given).
    static Result<DecodedImage> DecodeSvg(std::span<const uint8_t> bytes, int width, int height);
    // The size an SVG is rasterised at by default (DecodeSvg with 0 × 0), read from the width and
    // height of its <svg> element (plain numbers or px), else its viewBox, without rasterising.
    // Fails when neither is there in a form this reads; DecodeSvg then tells.
    static Result<std::pair<int, int>> SvgOwnSize(std::span<const uint8_t> bytes);
    static Result<std::vector<uint8_t>> EncodePng(int width, int height, const std::vector<Color32>& pixels);
};

} // namespace engine
