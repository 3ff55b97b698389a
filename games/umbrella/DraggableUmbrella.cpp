#include "games/umbrella/DraggableUmbrella.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"

namespace halden {

using namespace engine;

// On a screen-space canvas a world unit is a screen pixel, so the pointer moves the umbrella
// by exactly its own movement.
void DraggableUmbrella::OnBeginDrag(PointerEventData& data) {
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Tweens::Kill(rect);
    if (!dragging_) home_ = rect->anchoredPosition;
    dragging_ = true;
    grab_ = rect->position() - Vector3{data.position.x, data.position.y, 0};
    // Drawn over the other umbrellas while it is carried: its slot goes last among the slots for
    // the drag (the slots' order is the umbrellas' moods, so it goes back afterwards).
    if (Object* slot = GetObject()->Parent()) {
        slotIndex_ = slot->GetSiblingIndex();
        slot->SetAsLastSibling();
    }
}

void DraggableUmbrella::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    GetRectTransform()->SetPosition(Vector3{data.position.x, data.position.y, 0} + grab_);
}

void DraggableUmbrella::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (Object* slot = GetObject()->Parent(); slot && slotIndex_ >= 0) slot->SetSiblingIndex(slotIndex_);
    slotIndex_ = -1;
    Tweens::DOAnchorPos(GetRectTransform(), home_, kReturnSeconds).SetEase(Ease::OutQuad);
}

} // namespace halden
