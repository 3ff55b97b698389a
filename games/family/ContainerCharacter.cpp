/*
 * Links the figure on stage with the dragged icons and the badge images. The trigger callbacks
 * remember the icon over the stage and hand its element to the figure on exit, while the figure's
 * two update events bring its badge queues here to be drawn. ChangeAvatar moves both connections
 * to the new figure, so that only the one on stage draws its badges.
 */
#include "games/family/ContainerCharacter.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "games/family/FamilyIcon.h"
#include "games/family/GameControllerFamilyFive.h"
#include "games/family/HolderFamilyBody.h"

namespace halden {

void ContainerCharacter::OnEnable() {
    if (FamilyAvatarHandler* avatar = avatarCharacter.Get()) {
        // The scale of the figure found on stage when enabled becomes the scale ChangeAvatar gives
        // to later ones.
        scaleAvatarBuffer = avatar->GetTransform()->localScale();
        Connect(avatar);
    }
}

// The handlers capture this, so they are dropped while the stage is disabled; OnEnable connects
// them again.
void ContainerCharacter::OnDisable() {
    qualy_.Disconnect();
    mood_.Disconnect();
}

void ContainerCharacter::Connect(FamilyAvatarHandler* avatar) {
    qualy_ = avatar->OnQualyUpdated.Connect([this](const FamilyAvatarHandler::Badges& q) { UpdateQualy(q); });
    mood_ = avatar->OnMoodUpdated.Connect([this](const FamilyAvatarHandler::Badges& q) { UpdateMood(q); });
}

void ContainerCharacter::OnTriggerStay2D(engine::Collider2D* other) {
    engine::Object* body = other ? other->GetObject() : nullptr;
    if (FamilyIcon* icon = body ? body->GetComponent<FamilyIcon>() : nullptr) {
        iconBuffer = engine::Ref<FamilyIcon>(icon);
        entered = true;
    }
}

void ContainerCharacter::OnTriggerExit2D(engine::Collider2D*) {
    FamilyIcon* icon = iconBuffer.Get();
    if (!entered || !icon) return;
    // Makes one visit dress the figure once: another exit does nothing until an icon enters or
    // stays again.
    entered = false;
    if (FamilyAvatarHandler* avatar = avatarCharacter.Get())
        avatar->PutAppropriate(icon->CurrentElement().NameIcon, icon->CurrentElement().SpriteElement);
}

void ContainerCharacter::HoldAvatar(HolderFamilyBody* holder) {
    if (holder) holder->BackObject(avatarCharacter.Get());
}

void ContainerCharacter::ChangeAvatar(FamilyAvatarHandler* sent) {
    // Drops the old figure's connections even when sent is null, which leaves the stage empty.
    OnDisable();
    avatarCharacter = engine::Ref<FamilyAvatarHandler>(sent);
    if (!sent) return;
    // The parent is set first because the position and scale below are relative to it.
    sent->GetObject()->SetParent(GetObject(), true);
    if (engine::RectTransform* target = targetAvatar.Get()) sent->GetTransform()->SetLocalPosition(target->localPosition());
    sent->GetTransform()->SetLocalScale(scaleAvatarBuffer);
    GameControllerFamilyFive::SetCurrentMember(sent->memberFamily);
    // A disabled stage only stores the figure; OnEnable connects it later. The updates come after
    // Connect, so that an event they raise finds its handler.
    if (IsActiveAndEnabled()) Connect(sent);
    sent->UpdateMoods();
    sent->UpdateQualities();
}

void ContainerCharacter::Draw(const FamilyAvatarHandler::Badges& queue, const engine::Ref<engine::Image>& first,
                              const engine::Ref<engine::Image>& second) {
    const engine::Ref<engine::Image>* places[] = {&first, &second};
    // Both places are hidden first, so a shorter queue leaves no old badge behind: one badge fills
    // the first place only, and of three the third is not drawn.
    for (auto* place : places)
        if (engine::Image* image = place->Get()) image->GetObject()->SetActive(false);
    for (size_t i = 0; i < queue.size() && i < 2; ++i)
        if (engine::Image* image = places[i]->Get()) {
            image->sprite = queue[i];
            image->GetObject()->SetActive(true);
        }
}

void ContainerCharacter::UpdateQualy(const FamilyAvatarHandler::Badges& queue) { Draw(queue, imageQualy, imageQualy1); }
void ContainerCharacter::UpdateMood(const FamilyAvatarHandler::Badges& queue) { Draw(queue, imageMood, imageMood1); }

} // namespace halden
