/*
 * Takes both the clip rectangle and the hit test from the object's own rectangle; without a
 * RectTransform they give a default Rect and false.
 */
#include "engine/ui/Mask.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

Rect Mask::ScreenClipRect() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->WorldBounds(rt->rect()) : Rect{};
}

bool Mask::IsVisibleAt(Vector2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    return rt && RectContainsScreenPoint(*rt, screenPoint);
}

} // namespace engine
