/*
 * Tells a tap from a drag by one flag: a press sets activarClick, dragging clears it, and the
 * release opens the panel only if it is still set. The press also changes the CanvasGroup, which
 * Restore puts back on release and at drag end.
 */
#include "games/family/DragAndDrop1/DragAndDrop.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/family/DragAndDrop1/Drop.h"

namespace PracticaFamilia::DragAndDrop1 {

void DragAndDrop::Awake() {
    drop = engine::Ref<Drop>(engine::FindObjectOfType<Drop>());
    rectTransform = engine::Ref<engine::RectTransform>(GetRectTransform());
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = GetObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup = engine::Ref<engine::CanvasGroup>(group);
}

void DragAndDrop::OnPointerDown(engine::PointerEventData&) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.6f;
        group->blocksRaycasts = false;
    }
    // Set again on each press, since the last drag left it false.
    activarClick = true;
}

void DragAndDrop::OnDrag(engine::PointerEventData& data) {
    // Cleared before the early return, so a drag is no tap even when there is no rectangle to
    // move.
    activarClick = false;
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // At scale factor 0.5 a pointer movement of 10 shifts the card by 20; no canvas, or a factor
    // that is not positive, counts as 1.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    rect->anchoredPosition = rect->anchoredPosition + data.delta / scale;
}

void DragAndDrop::OnEndDrag(engine::PointerEventData&) {
    Restore();
    activarClick = false;
}

void DragAndDrop::OnPointerUp(engine::PointerEventData&) {
    Restore();
    if (activarClick) TextoRespuesta();
}

void DragAndDrop::TextoRespuesta() {
    if (panelTexto) panelTexto->SetActive(true);
    if (engine::Text* text = textoCabmiar.Get()) text->SetText(textos);
    if (engine::Image* image = fotoCabmiar.Get()) image->sprite = foto;
}

void DragAndDrop::Restore() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
}

} // namespace PracticaFamilia::DragAndDrop1
