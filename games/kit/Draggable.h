#pragma once
// Draggable: a user-interface item that the student drags onto the drop zone of its name.
//
//   drag start  the item moves under the DraggingObj layer (drawn above everything), onBeginDrag
//   each move   the item sits at the pointer (z = 0)
//   drag end    the item goes back under its home container; of the elements under the pointer,
//               the first (top-most) that carries a DropZone judges the drop:
//                 same name   the item is placed at the zone and the zone raises onItemDropped
//                 otherwise   (another name, or no zone at all) the item raises onEndDrag and
//                             goes back to its home position
//
// Home (container and world position) is taken when the item first runs; ResetDraggable puts it
// back there.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "games/kit/DragNDrop.h"

#include <vector>

namespace Tessaro::DragAndDrop {

class DropZone;

class Draggable : public DragNDrop,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    Draggable() = default;
    Draggable(const Draggable&) = default;
    const char* TypeName() const override { return "Draggable"; }

    engine::Event<> onBeginDrag;
    engine::Event<> onEndDrag;
    // The elements under the pointer at the end of the last drag, top-most first.
    std::vector<engine::RaycastResult> raycastResults;
    engine::Ref<engine::Object> originalParent;
    engine::Vector3 originalPos{};

    void ResetDraggable();
    // Raises `event` when it has anyone to call.
    static void InvokeEvent(const engine::Event<>& event);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Start() override;

private:
    DropZone* GetDropZone(const std::vector<engine::RaycastResult>& hits) const;
    static bool HasDropZone(const engine::RaycastResult& hit);
};

} // namespace Tessaro::DragAndDrop
