#pragma once
// Canvas: the root of a screen-space overlay user interface. Its world space is the screen in
// pixels, origin at the bottom-left, y up: the canvas's RectTransform has pivot (0, 0), sits at
// (0, 0) and is screen ÷ scaleFactor large with localScale = scaleFactor, so anchored positions
// and sizes below it are in canvas (reference) units while world positions are pixels.
//
// Canvases are drawn above the 2D world, in sortingOrder (then tree order); inside a canvas,
// elements are drawn in hierarchy order (a parent before its children, siblings in order).

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    const char* TypeName() const override { return "Canvas"; }

    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    // Called by the canvas scaler (or once with 1 when the canvas has none).
    void SetScaleFactor(float f);
    // Places the canvas rectangle over the whole screen at the current scale factor.
    void FitToScreen();

    // The canvas an element belongs to (the nearest one in its parents), or nullptr.
    static Canvas* Of(const Object* element);

protected:
    void Awake() override { FitToScreen(); }

private:
    float scaleFactor_ = 1;
};

} // namespace engine
