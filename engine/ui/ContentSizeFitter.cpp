/*
 * Sets a rectangle to its minimum or preferred layout size, one axis per call (0 horizontal, 1
 * vertical).
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = GetRectTransform();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    Vector2 current = rt->rect().Size();
    // An equal size is not written again, which leaves a settled rectangle untouched.
    if ((axis == 0 ? current.x : current.y) != size) rt->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace engine
