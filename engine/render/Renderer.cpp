#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width);
    int y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Covering(const Rect& r) {
    // A small tolerance so that a rectangle on whole pixels does not grow by float noise.
    int x0 = int(std::floor(r.xMin() + 1e-3f));
    int y0 = int(std::floor(r.yMin() + 1e-3f));
    int x1 = int(std::ceil(r.xMax() - 1e-3f));
    int y1 = int(std::ceil(r.yMax() - 1e-3f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace engine
