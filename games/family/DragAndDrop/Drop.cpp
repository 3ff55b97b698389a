/*
 * Answers a drop by placing the dropped object, then filling the relative's panel and marking the
 * relative as seen. The centre mark comes from the card found at start, whichever object was
 * dropped.
 */
#include "games/family/DragAndDrop/Drop.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/family/DragAndDrop/DragAndDrop.h"

namespace PracticaFamilia::DragAndDrop {

void Drop::Start() { dragAndDrop = engine::Ref<DragAndDrop>(engine::FindObjectOfType<DragAndDrop>()); }

void Drop::OnDrop(engine::PointerEventData& data) {
    engine::Object* dropped = data.pointerDrag.Get();
    if (!dropped) return;
    DragAndDrop* card = dragAndDrop.Get();
    // Without a card, a centre or a rectangle the object stays where it is, but the panel still
    // opens.
    if (card && card->center && dropped->GetRectTransform())
        dropped->GetRectTransform()->anchoredPosition = card->center->GetRectTransform()->anchoredPosition;
    TextoRespuesta();
}

void Drop::TextoRespuesta() {
    if (panelTexto) panelTexto->SetActive(true);
    if (engine::Text* text = textoCabmiar.Get()) text->SetText(textos);
    if (engine::Image* image = fotoCabmiar.Get()) image->sprite = foto;
    // familiaresVistos polls this flag, and nothing here clears it.
    visto = true;
}

} // namespace PracticaFamilia::DragAndDrop
