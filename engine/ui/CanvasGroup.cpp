/*
 * Folds the settings of nested groups into one answer for an element. The three queries share one
 * upward walk: the alpha product runs through it to the end, while the two flags leave it at the
 * first false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

namespace {
// Visits the counting groups from `element` upwards until `visit` returns false or a group
// ignores its parents.
template <class Visit>
void ForEachGroup(const Object* element, Visit visit) {
    for (const Object* o = element; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            // Acted on only after the whole object is visited, so other groups on the same object
            // still count and just those above are left out.
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaFor(const Object* element) {
    float a = 1;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        // Nested alphas of 0.5 and 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableFor(const Object* element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        if (!g.interactable) result = false;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsFor(const Object* element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) result = false;
        return result;
    });
    return result;
}

} // namespace engine
