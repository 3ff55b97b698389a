/*
 * Moves a card with the pointer and changes its look while it is held. Awake makes sure there is a
 * CanvasGroup, adding one if needed, because press and release both work through it.
 */
#include "games/family/DragAndDrop/DragAndDrop.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace PracticaFamilia::DragAndDrop {

void DragAndDrop::Awake() {
    rectTransform = engine::Ref<engine::RectTransform>(GetRectTransform());
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = GetObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup = engine::Ref<engine::CanvasGroup>(group);
}

void DragAndDrop::OnPointerDown(engine::PointerEventData&) {
    engine::Log(GetObject()->name + "Game Object Click in Progress");
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.6f;
        group->blocksRaycasts = false;
    }
}

void DragAndDrop::OnDrag(engine::PointerEventData& data) {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // Converts pointer movement to canvas units: at scale factor 2, a movement of 30 shifts the
    // card by 15. No canvas, or a factor that is not positive, counts as 1, which avoids dividing
    // by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    rect->anchoredPosition = rect->anchoredPosition + data.delta / scale;
}

void DragAndDrop::OnEndDrag(engine::PointerEventData&) { Restore(); }
// Covers a press that never became a drag. If both calls arrive, the second just sets the same
// values again.
void DragAndDrop::OnPointerUp(engine::PointerEventData&) { Restore(); }

void DragAndDrop::Restore() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
}

} // namespace PracticaFamilia::DragAndDrop
