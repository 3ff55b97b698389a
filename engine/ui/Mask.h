#pragma once
// Mask: hides what the descendants of its object draw outside its rectangle (as a scissor
// rectangle: the screen bounds of the rectangle), and makes points outside it miss them in hit
// tests. The mask's own graphic (an Image on the same object) is drawn only with showMaskGraphic.

#include "engine/core/Component.h"
#include "engine/ui/ClippingArea.h"

namespace engine {

class Mask : public Component, public ClippingArea {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    const char* TypeName() const override { return "Mask"; }

    bool showMaskGraphic = true;

    // The screen rectangle its descendants are clipped to (pixels, origin bottom-left).
    Rect ScreenClipRect() const;
    bool IsVisibleAt(Vector2 screenPoint) const override;
};

} // namespace engine
