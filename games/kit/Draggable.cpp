/*
 * Carries an item through a drag, from lifting it onto the shared layer to judging the drop. Start
 * has to run before a drag ends or ResetDraggable is called, since both use the home recorded
 * there.
 */
#include "games/kit/Draggable.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "games/kit/DraggingObj.h"
#include "games/kit/DropZone.h"

namespace Tessaro::DragAndDrop {

void Draggable::Start() {
    originalParent = engine::Ref<engine::Object>(GetObject()->Parent());
    originalPos = GetTransform()->position();
}

void Draggable::ResetDraggable() { GetTransform()->SetPosition(originalPos); }

void Draggable::InvokeEvent(const engine::Event<>& event) {
    if (event.HasListeners()) event.Invoke();
}

void Draggable::OnBeginDrag(engine::PointerEventData&) {
    // Without a layer the item is dragged under its own container.
    if (DraggingObj* layer = DraggingObj::Instance()) GetObject()->SetParent(layer->GetObject(), true);
    InvokeEvent(onBeginDrag);
}

void Draggable::OnDrag(engine::PointerEventData& data) {
    GetTransform()->SetPosition({data.position.x, data.position.y, 0});
}

void Draggable::OnEndDrag(engine::PointerEventData& data) {
    // Done before the drop is judged, so on either outcome the item leaves the layer; a matched
    // item stays a child of its home container, not of the zone.
    GetObject()->SetParent(originalParent.Get(), true);
    // No event system means an empty list, which counts as a miss.
    raycastResults = engine::EventSystem::Current() ? engine::EventSystem::Current()->RaycastAll(data.position)
                                                    : std::vector<engine::RaycastResult>{};
    DropZone* zone = GetDropZone(raycastResults);
    if (zone && zone->Matches(*this)) {
        GetTransform()->SetPosition(zone->GetTransform()->position());
        InvokeEvent(zone->onItemDropped);
        return;
    }
    // Raised before the move home, so listeners run while the item is still where it was let go.
    InvokeEvent(onEndDrag);
    GetTransform()->SetPosition(originalPos);
}

DropZone* Draggable::GetDropZone(const std::vector<engine::RaycastResult>& hits) const {
    // The first zone found decides alone: if its name differs, a matching zone beneath it is not
    // tried.
    for (const auto& hit : hits)
        if (HasDropZone(hit)) return hit.Get()->GetComponent<DropZone>();
    return nullptr;
}

bool Draggable::HasDropZone(const engine::RaycastResult& hit) {
    return hit.Get() && hit.Get()->GetComponent<DropZone>() != nullptr;
}

} // namespace Tessaro::DragAndDrop
