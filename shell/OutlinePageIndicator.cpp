/*
 * Recolours the object's own image at once and tweens the first child's scale; with no children,
 * or no image on the first child, only the colour changes.
 */
#include "shell/OutlinePageIndicator.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace halden {

void OutlinePageIndicator::ApplyLook(bool state) {
    if (auto* outline = GetComponent<engine::Image>()) outline->color = state ? colorSelected : colorDefault;
    if (GetObject()->ChildCount() == 0) return;
    if (auto* inside = GetObject()->GetChild(0)->GetComponent<engine::Image>())
        engine::Tweens::DOScale(inside->GetTransform(), state ? 0.9f : 1.0f, 0.1f);
}

} // namespace halden
