#include "engine/ui/Mask.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {
Rect ScreenBounds(const RectTransform& rt, Rect local) {
    Matrix4x4 m = rt.LocalToWorldMatrix();
    Vector3 c[4] = {m.MultiplyPoint({local.xMin(), local.yMin(), 0}), m.MultiplyPoint({local.xMin(), local.yMax(), 0}),
                    m.MultiplyPoint({local.xMax(), local.yMax(), 0}), m.MultiplyPoint({local.xMax(), local.yMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

Rect Mask::ScreenClipRect() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? ScreenBounds(*rt, rt->rect()) : Rect{};
}

bool Mask::IsVisibleAt(Vector2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    return rt && RectContainsScreenPoint(*rt, screenPoint);
}

} // namespace engine
