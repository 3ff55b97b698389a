/*
 * Sizes a canvas so that its scaled rectangle covers the screen, and finds the canvas above an
 * element.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine {

void Canvas::SetScaleFactor(float f) {
    // Zero, negative and NaN factors become 1, so FitToScreen does not divide by zero.
    scaleFactor_ = f > 0 ? f : 1;
    FitToScreen();
}

void Canvas::FitToScreen() {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    rt->pivot = {0, 0};
    rt->anchorMin = rt->anchorMax = {0, 0};
    // At factor 0.5 a 1080 pixel width gives 2160 units, which the scale below turns back into
    // 1080 pixels.
    rt->sizeDelta = {float(Screen::width()) / scaleFactor_, float(Screen::height()) / scaleFactor_};
    rt->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    rt->SetLocalRotation({});
    rt->SetLocalPosition({0, 0, 0});
}

Canvas* Canvas::Of(const Object* element) { return element ? element->GetComponentInParent<Canvas>() : nullptr; }

} // namespace engine
