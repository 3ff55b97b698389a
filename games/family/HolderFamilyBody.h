#pragma once
// HolderFamilyBody: a holder slot with a button, holding one family figure that is not on
// stage. Its button swaps the two figures:
//
//   0.00 s   the figure on stage leaves for this slot (0.34 s), this slot's figure leaves for
//            the stage (0.30 s); both slide under the slot's parent
//   0.30 s   the stage takes the figure that came from this slot
//   0.34 s   this slot takes the figure that left the stage
//
// The slides are tweens of the figures themselves: a figure destroyed meanwhile ends its slide
// quietly.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace halden {

class ContainerCharacter;
class FamilyAvatarHandler;

class HolderFamilyBody : public engine::Component {
public:
    static constexpr float kToSlotSeconds = 0.34f;
    static constexpr float kToStageSeconds = 0.3f;

    HolderFamilyBody() = default;
    HolderFamilyBody(const HolderFamilyBody&) = default;
    const char* TypeName() const override { return "HolderFamilyBody"; }

    engine::Ref<FamilyAvatarHandler> avatarHandler;
    engine::Ref<ContainerCharacter> containerCharacter;

    // The slot's button.
    void ChangeAvatar();
    void BackObject(FamilyAvatarHandler* obj);

private:
    void SetAvatar(FamilyAvatarHandler* obj);
    void SendToScenary();
};

} // namespace halden
