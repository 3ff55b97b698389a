#pragma once
// ContainerCharacter: the stage of the dressing screen (with a 2D trigger area). The figure on
// stage is dressed by the icons dragged over it: the element is put on when the icon's trigger
// area leaves the stage again (after a drop the icon jumps back home; dragged across and out it
// dresses the figure too). The stage draws the figure's badges: two places per kind, the oldest
// badge first.
//
// Swapping figures with a holder slot takes 0.34 s; presses meanwhile are ignored, so a quick
// double tap cannot send two figures to the same place.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "games/family/FamilyAvatarHandler.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace halden {

class FamilyIcon;
class HolderFamilyBody;

class ContainerCharacter : public engine::Component, public engine::ITriggerHandler2D {
public:
    ContainerCharacter() = default;
    ContainerCharacter(const ContainerCharacter& o)
        : Component(o), avatarCharacter(o.avatarCharacter), imageQualy(o.imageQualy), imageQualy1(o.imageQualy1), imageMood(o.imageMood),
          imageMood1(o.imageMood1), buttonsHolders(o.buttonsHolders), targetAvatar(o.targetAvatar) {}
    const char* TypeName() const override { return "ContainerCharacter"; }

    bool entered = false;
    engine::Ref<FamilyIcon> iconBuffer;
    engine::Ref<FamilyAvatarHandler> avatarCharacter;
    engine::Ref<engine::Image> imageQualy, imageQualy1;
    engine::Ref<engine::Image> imageMood, imageMood1;
    std::vector<engine::Ref<HolderFamilyBody>> buttonsHolders;  // authored, not read
    engine::Ref<engine::RectTransform> targetAvatar;
    engine::Vector3 scaleAvatarBuffer{1, 1, 1};

    void HoldAvatar(HolderFamilyBody* holder);
    void ChangeAvatar(FamilyAvatarHandler* sent);
    bool Swapping() const { return swapping_; }
    void SetSwapping(bool swapping) { swapping_ = swapping; }

    void OnTriggerEnter2D(engine::Collider2D* other) override { OnTriggerStay2D(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection qualy_;
    engine::ScopedConnection mood_;
    bool swapping_ = false;

    void Connect(FamilyAvatarHandler* avatar);
    void UpdateQualy(const FamilyAvatarHandler::Badges& queue);
    void UpdateMood(const FamilyAvatarHandler::Badges& queue);
    static void Draw(const FamilyAvatarHandler::Badges& queue, const engine::Ref<engine::Image>& first,
                     const engine::Ref<engine::Image>& second);
};

} // namespace halden
