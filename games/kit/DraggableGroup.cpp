/*
 * Collects draggable items and sends them home together, then raises onReset.
 */
#include "games/kit/DraggableGroup.h"

#include "engine/core/Object.h"
#include "games/kit/Draggable.h"

namespace Tessaro::DragAndDrop {

void DraggableGroup::OnEnable() {
    // A list filled on an earlier showing is also kept, so items added later are not picked up.
    if (!draggables.empty()) return;
    for (Draggable* item : GetObject()->GetComponentsInChildren<Draggable>()) draggables.emplace_back(item);
}

void DraggableGroup::ResetDraggables() {
    for (auto& item : draggables)
        if (Draggable* d = item.Get()) d->ResetDraggable();
    Draggable::InvokeEvent(onReset);
}

} // namespace Tessaro::DragAndDrop
