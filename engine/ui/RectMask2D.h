#pragma once
// RectMask2D: clips its descendants to its rectangle (less the padding), without needing a
// graphic of its own — the usual viewport of a scroll view. Points outside it miss the clipped
// elements in hit tests.

#include "engine/core/Component.h"
#include "engine/ui/ClippingArea.h"

namespace engine {

class RectMask2D : public Component, public ClippingArea {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    const char* TypeName() const override { return "RectMask2D"; }

    // Insets of the clip rectangle in canvas units: left, bottom, right, top.
    float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;

    Rect ScreenClipRect() const;
    bool IsVisibleAt(Vector2 screenPoint) const override;
};

} // namespace engine
