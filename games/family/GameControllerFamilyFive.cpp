/*
 * Keeps the member on stage and its change event in function-local statics, created on first use.
 */
#include "games/family/GameControllerFamilyFive.h"

namespace halden {

namespace {
FamilyMember& Member() {
    static FamilyMember member = FamilyMember::Man;
    return member;
}
} // namespace

FamilyMember GameControllerFamilyFive::CurrentMember() { return Member(); }

void GameControllerFamilyFive::SetCurrentMember(FamilyMember member) {
    // Stored before the event is raised, because the event carries no value and listeners read
    // CurrentMember back.
    Member() = member;
    OnFamilyMemberChanged().Invoke();
}

engine::Event<>& GameControllerFamilyFive::OnFamilyMemberChanged() {
    static engine::Event<> event;
    return event;
}

bool GameControllerFamilyFive::dragging() { return false; }

} // namespace halden
