#pragma once
// CanvasGroup: settings shared by a whole subtree of the user interface.
//
// - alpha multiplies the opacity of every graphic below it (Graphic::EffectiveColor reads it),
// - interactable false makes every Selectable below it non-interactable,
// - blocksRaycasts false lets pointer hits pass through every graphic below it (a dragged card
//   does this so that the drop target under it can be found).
//
// Groups nest: alphas multiply, and interactable / blocksRaycasts are false if any enclosing
// group says so. A group with ignoreParentGroups stops the walk at itself. Only groups that are
// enabled and on an active object count.

#include "engine/core/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups on `element` and its parents.
    static float AlphaFor(const Object* element);
    // False when a group on `element` or its parents is not interactable.
    static bool InteractableFor(const Object* element);
    // False when a group on `element` or its parents lets hits pass.
    static bool BlocksRaycastsFor(const Object* element);
};

} // namespace engine
