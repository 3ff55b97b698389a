/*
 * Shrinks the object's rectangle by the padding, then uses the result for the clip rectangle and
 * for hit tests. The hit test compares in local coordinates, edges included, while the clip
 * rectangle is converted to world bounds.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {
Rect Inset(const RectMask2D& m, Rect r) {
    // Padding wider than the rectangle gives width 0, not a negative one: 100 less 60 and 60
    // becomes 0.
    return {r.x + m.paddingLeft, r.y + m.paddingBottom, std::max(0.0f, r.width - m.paddingLeft - m.paddingRight),
            std::max(0.0f, r.height - m.paddingBottom - m.paddingTop)};
}
} // namespace

Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect local = Inset(*this, rt->rect());
    return rt->WorldBounds(local);
}

bool RectMask2D::IsVisibleAt(Vector2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    Vector2 local;
    if (!rt || !ScreenPointToLocalPointInRectangle(*rt, screenPoint, &local)) return false;
    Rect r = Inset(*this, rt->rect());
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace engine
