/*
 * Exchanges a slot's figure with the one on stage by means of two slides. ChangeAvatar marks the
 * stage as swapping, gives it this slot through HoldAvatar and sends the slot's own figure off.
 * BackObject brings a figure into the slot and clears the mark when its slide ends.
 */
#include "games/family/HolderFamilyBody.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "games/family/ContainerCharacter.h"
#include "games/family/FamilyAvatarHandler.h"

namespace halden {

void HolderFamilyBody::ChangeAvatar() {
    ContainerCharacter* stage = containerCharacter.Get();
    // The mark lives on the stage, so a press on another slot of the same stage is ignored too
    // while a swap runs.
    if (!stage || !avatarHandler || !stage->avatarCharacter || stage->Swapping()) return;
    stage->SetSwapping(true);
    stage->HoldAvatar(this);
    SendToScenary();
}

void HolderFamilyBody::BackObject(FamilyAvatarHandler* obj) {
    if (!obj) return;
    obj->GetObject()->SetParent(GetObject()->Parent(), true);
    // The callback holds Refs and tests them, since the slot or the figure may be destroyed during
    // the slide.
    engine::Tweens::DOAnchorPos(obj->GetRectTransform(), GetRectTransform()->anchoredPosition, kToSlotSeconds)
        .OnComplete([self = engine::Ref<HolderFamilyBody>(this), figure = engine::Ref<FamilyAvatarHandler>(obj)] {
            if (self && figure) self->SetAvatar(figure.Get());
            if (self && self->containerCharacter) self->containerCharacter->SetSwapping(false);
        });
}

void HolderFamilyBody::SetAvatar(FamilyAvatarHandler* obj) {
    // The argument must not be null; the callback in BackObject checks it beforehand.
    avatarHandler = engine::Ref<FamilyAvatarHandler>(obj);
    obj->GetObject()->SetParent(GetObject(), false);
    obj->GetRectTransform()->anchoredPosition = {0, 0};
    obj->GetTransform()->SetLocalScale({1, 1, 1});
}

void HolderFamilyBody::SendToScenary() {
    FamilyAvatarHandler* figure = avatarHandler.Get();
    ContainerCharacter* stage = containerCharacter.Get();
    if (!figure || !stage) return;
    figure->GetObject()->SetParent(GetObject()->Parent(), true);
    const engine::Vector2 target = stage->targetAvatar ? stage->targetAvatar->anchoredPosition : engine::Vector2{};
    engine::Tweens::DOAnchorPos(figure->GetRectTransform(), target, kToStageSeconds)
        .OnComplete([self = engine::Ref<HolderFamilyBody>(this)] {
            // Relies on this slide being the shorter one: at 0.30 s avatarHandler still names the
            // figure sent to the stage, as SetAvatar replaces it only at 0.34 s.
            if (self && self->containerCharacter) self->containerCharacter->ChangeAvatar(self->avatarHandler.Get());
        });
}

} // namespace halden
