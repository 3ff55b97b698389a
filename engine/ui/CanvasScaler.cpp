/*
 * Derives a scale from the screen size and hands it to the Canvas on the same object.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(int width, int height) const {
    float w = std::log2(float(width) / referenceResolution.x);
    float h = std::log2(float(height) / referenceResolution.y);
    // A screen twice the reference width at the reference height, matched at 0.5, gives 2^0.5,
    // about 1.41.
    return std::pow(2.0f, Lerp(w, h, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Refresh() {
    if (Canvas* c = GetComponent<Canvas>()) {
        float f = ScaleFor(Screen::width(), Screen::height());
        // The width test catches a change that leaves f the same, as when only the height is
        // matched.
        if (f != c->scaleFactor() || GetRectTransform()->sizeDelta.x * f != float(Screen::width())) c->SetScaleFactor(f);
    }
}

} // namespace engine
