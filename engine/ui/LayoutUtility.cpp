/*
 * Finds an object's minimum, preferred or flexible size along an axis from the enabled layout
 * elements on it. The public functions pick the getter, and LayoutProperty lets the highest
 * priority win. Without an object or a usable value the answer is 0.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
template <class Get>
float LayoutProperty(const RectTransform& rect, Get get) {
    const Object* o = rect.GetObject();
    if (!o) return 0;
    float best = 0;
    int bestPriority = std::numeric_limits<int>::min();
    for (auto& c : o->Components()) {
        auto* e = ComponentCast<const ILayoutElement>(c.get());
        if (!e || !c->IsEnabled()) continue;
        float v = get(*e);
        // Unset values drop out before priorities are compared, so an element of priority 1 with
        // width -1 still lets a width from priority 0 through.
        if (v < 0) continue;
        int p = e->LayoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // The minimum is a floor within each element: minimum 50 with preferred -1 counts as 50.
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return std::max(e.MinWidth(), e.PreferredWidth()); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return std::max(e.MinHeight(), e.PreferredHeight()); });
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

} // namespace engine
