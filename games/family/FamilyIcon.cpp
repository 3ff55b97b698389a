/*
 * Shows an element as label and picture and moves the icon about during a drag. OnEnable ties the
 * three drag handlers to the source on the same object, and OnDisable unties them. Start records
 * the home container, which OnDragBegan climbs from and OnDragEnded returns to.
 */
#include "games/family/FamilyIcon.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/kit/DraggableImageEventHandler.h"

namespace halden {

void FamilyIcon::Start() {
    SetVisualElements();
    defaultParent = engine::Ref<engine::Object>(GetObject()->Parent());
}

void FamilyIcon::OnEnable() {
    DraggableImageEventHandler* source = GetComponent<DraggableImageEventHandler>();
    // Without a drag source the icon still shows its element but follows no drag.
    if (!source) return;
    started_ = source->SubscribeOnDragStarted([this] { OnDragBegan(); });
    dragging_ = source->SubscribeOnDragging([this](engine::PointerEventData& data) { ContinuesDrag(data); });
    finished_ = source->SubscribeOnDragFinished([this] { OnDragEnded(); });
}

void FamilyIcon::OnDisable() {
    DraggableImageEventHandler::Unsubscribe(started_);
    DraggableImageEventHandler::Unsubscribe(dragging_);
    DraggableImageEventHandler::Unsubscribe(finished_);
}

void FamilyIcon::SetVisualElements() {
    if (engine::Text* text = textIcon.Get()) text->SetText(currentElement_.NameIcon);
    if (engine::Image* image = imageComponent.Get()) {
        image->sprite = currentElement_.SpriteIcon;
        // An empty element shows nothing, not a plain box.
        image->color = image->sprite ? engine::Color::White() : engine::Color::Clear();
    }
}

void FamilyIcon::OnDragBegan() {
    engine::Object* above = defaultParent.Get();
    // The climb starts at the home container, not at the icon; a home two levels below the root
    // stops after two steps.
    for (int i = 0; above && above->Parent() && i < kDragLevels; ++i) above = above->Parent();
    // Must be read before SetParent, which takes the icon out of this order.
    homeIndex_ = GetObject()->GetSiblingIndex();
    if (above) GetObject()->SetParent(above, true);
}

void FamilyIcon::ContinuesDrag(engine::PointerEventData& data) { GetTransform()->SetPosition({data.position.x, data.position.y, 0}); }

void FamilyIcon::OnDragEnded() {
    engine::Object* home = defaultParent.Get();
    if (!home) return;
    // Reparenting comes before the range check so that ChildCount includes the icon: with three
    // children, indices 0 to 2 are accepted.
    GetObject()->SetParent(home, false);
    // Back in its own place among its neighbours, so the icons keep their order.
    if (homeIndex_ >= 0 && homeIndex_ < home->ChildCount()) GetObject()->SetSiblingIndex(homeIndex_);
}

} // namespace halden
