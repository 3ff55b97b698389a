/*
 * Turns the drag notices of the DraggableImageEventHandler on the same object into changes of the
 * card's parent, position and scale. Trigger enters and exits keep drawersCatched current, and at
 * release that list alone decides where the card goes. The subscriptions run from OnEnable to
 * OnDisable. OnEnable also reads the home parent again, so the card must sit in its home container
 * at that moment.
 */
#include "games/sadness/DragAttendantSadness.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "games/kit/DraggableImageEventHandler.h"

#include <algorithm>

namespace halden {

namespace {
constexpr float kScaleTime = 0.4f;
constexpr float kInDrawerScale = 0.6f;
} // namespace

void DragAttendantSadness::OnEnable() {
    parentBuffer = engine::Ref<engine::Object>(GetObject()->Parent());
    DraggableImageEventHandler* source = GetComponent<DraggableImageEventHandler>();
    if (!source) return;
    started_ = source->SubscribeOnDragStarted([this] { UnparentObject(); });
    dragging_ = source->SubscribeOnDragging([this](engine::PointerEventData& data) { UpdateMovement(data); });
    finished_ = source->SubscribeOnDragFinished([this] { RealeaseObject(); });
}

void DragAttendantSadness::OnDisable() {
    DraggableImageEventHandler::Unsubscribe(started_);
    DraggableImageEventHandler::Unsubscribe(dragging_);
    DraggableImageEventHandler::Unsubscribe(finished_);
}

void DragAttendantSadness::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->GetObject()) drawersCatched.emplace_back(other->GetObject());
}

void DragAttendantSadness::OnTriggerExit2D(engine::Collider2D* other) {
    engine::Object* body = other ? other->GetObject() : nullptr;
    // One exit takes out one entry, the first for that body, so it undoes exactly one enter. A
    // body that is not listed changes nothing.
    auto it = std::find_if(drawersCatched.begin(), drawersCatched.end(), [body](const auto& ref) { return ref.Get() == body; });
    if (it != drawersCatched.end()) drawersCatched.erase(it);
}

void DragAttendantSadness::UnparentObject() {
    engine::Transform* t = GetTransform();
    if (t->localScale().x != 1) engine::Tweens::DOScale(t, 1.0f, kScaleTime).SetEase(engine::Ease::InElastic);
    if (canvasParent) GetObject()->SetParent(canvasParent.Get(), true);
}

void DragAttendantSadness::UpdateMovement(engine::PointerEventData& data) {
    GetTransform()->SetPosition({data.position.x, data.position.y, 0});
}

void DragAttendantSadness::RealeaseObject() {
    // Bodies destroyed while touching the card leave no exit notice: they no longer count.
    std::erase_if(drawersCatched, [](const auto& ref) { return !ref.IsValid(); });
    // The destroyed entries are gone by now, so front() is a live body. With two entries of which
    // one was destroyed, the size is 1 and the card goes into the other.
    if (drawersCatched.size() == 1) {
        PutInDrawer(drawersCatched.front().Get());
        return;
    }
    if (parentBuffer) GetObject()->SetParent(parentBuffer.Get(), false);
}

void DragAttendantSadness::PutInDrawer(engine::Object* drawer) {
    GetObject()->SetParent(drawer, true);
    engine::Tweens::DOScale(GetTransform(), kInDrawerScale, kScaleTime).SetEase(engine::Ease::InElastic);
}

} // namespace halden
