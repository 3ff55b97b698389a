#pragma once
// GameControllerFamilyFive: who stands on the stage of the dressing screen. Its state is shared
// by every instance (the dynamic icons listen to it): setting CurrentMember raises
// OnFamilyMemberChanged. When it first runs it puts the man on stage.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "games/family/FamilyMember.h"

namespace halden {

class GameControllerFamilyFive : public engine::Component {
public:
    GameControllerFamilyFive() = default;
    GameControllerFamilyFive(const GameControllerFamilyFive&) = default;
    const char* TypeName() const override { return "GameControllerFamilyFive"; }

    static FamilyMember CurrentMember();
    static void SetCurrentMember(FamilyMember member);
    static engine::Event<>& OnFamilyMemberChanged();
    // Never set by the game; there for screens that want to know.
    static bool dragging();

    // For buttons.
    void UpdateMember(FamilyMember member) { SetCurrentMember(member); }

protected:
    void Start() override { SetCurrentMember(FamilyMember::Man); }
};

} // namespace halden
