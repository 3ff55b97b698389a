#include "engine/ui/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {
Rect Inset(const RectMask2D& m, Rect r) {
    return {r.x + m.paddingLeft, r.y + m.paddingBottom, std::max(0.0f, r.width - m.paddingLeft - m.paddingRight),
            std::max(0.0f, r.height - m.paddingBottom - m.paddingTop)};
}
} // namespace

Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect local = Inset(*this, rt->rect());
    Matrix4x4 m = rt->LocalToWorldMatrix();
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

bool RectMask2D::IsVisibleAt(Vector2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    Vector2 local;
    if (!rt || !ScreenPointToLocalPointInRectangle(*rt, screenPoint, &local)) return false;
    Rect r = Inset(*this, rt->rect());
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace engine
