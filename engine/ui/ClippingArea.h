#pragma once
// ClippingArea: a component that hides what its descendants draw outside an area (a mask, a
// rectangular clip such as a scroll view's viewport). The event system asks every enabled
// clipping area among an element's parents whether a screen point is visible; a point that is
// hidden does not hit the element, so a list row scrolled out of its viewport cannot be tapped.

#include "engine/core/Math.h"

namespace engine {

class ClippingArea {
public:
    virtual ~ClippingArea() = default;
    // Whether descendants are visible at `screenPoint` (pixels, origin bottom-left).
    virtual bool IsVisibleAt(Vector2 screenPoint) const = 0;
};

} // namespace engine
