/*
 * Moves the item with the pointer, and when it touches a plant runs the plant's action and sends
 * the item back. OnEnable subscribes to the drag events and OnDisable ends those subscriptions.
 * usedThisDrag_ links the two sides: the trigger sets it, and the drag callbacks read and clear
 * it.
 */
#include "games/plant/DragAttendantPlant.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "games/kit/DraggableImageEventHandler.h"
#include "games/plant/PlantController.h"

namespace halden {

void DragAttendantPlant::OnEnable() {
    DraggableImageEventHandler* source = GetComponent<DraggableImageEventHandler>();
    if (!source) return;
    started_ = source->SubscribeOnDragStarted([this] { usedThisDrag_ = false; });
    dragging_ = source->SubscribeOnDragging([this](engine::PointerEventData& data) {
        // Without this test the next pointer move would pull a used item away from home again.
        if (!usedThisDrag_) GetTransform()->SetPosition({data.position.x, data.position.y, 0});
    });
    finished_ = source->SubscribeOnDragFinished([this] {
        usedThisDrag_ = false;
        GoHome();
    });
}

void DragAttendantPlant::OnDisable() {
    DraggableImageEventHandler::Unsubscribe(started_);
    DraggableImageEventHandler::Unsubscribe(dragging_);
    DraggableImageEventHandler::Unsubscribe(finished_);
}

void DragAttendantPlant::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::Object* body = other ? other->GetObject() : nullptr;
    PlantController* plant = body ? body->GetComponent<PlantController>() : nullptr;
    if (!plant) return;
    usedThisDrag_ = true;
    plant->InvokePlantAction(plantAction);
    GoHome();
}

// Home is the parent's origin, so the parent decides where the item rests.
void DragAttendantPlant::GoHome() { GetTransform()->SetLocalPosition({0, 0, 0}); }

} // namespace halden
