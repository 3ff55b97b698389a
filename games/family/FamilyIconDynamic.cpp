/*
 * Keeps the icon's element in step with the shared current member: each change event runs
 * UpdateElement, which picks an element and redraws through the base class.
 */
#include "games/family/FamilyIconDynamic.h"

#include "games/family/GameControllerFamilyFive.h"

namespace halden {

void FamilyIconDynamic::OnEnable() {
    FamilyIcon::OnEnable();
    memberChanged_ = GameControllerFamilyFive::OnFamilyMemberChanged().Connect([this] { UpdateElement(); });
}

void FamilyIconDynamic::OnDisable() {
    memberChanged_.Disconnect();
    FamilyIcon::OnDisable();
}

bool FamilyIconDynamic::CheckCurrentElement(const IconFamilyElements& ele) const {
    return ele.MemberTarget == GameControllerFamilyFive::CurrentMember();
}

void FamilyIconDynamic::UpdateElement() {
    // Stays default when nothing matches, giving an empty label and a clear image.
    IconFamilyElements shown;
    for (const IconFamilyElements& ele : elementsFamily)
        if (CheckCurrentElement(ele)) {
            shown = ele;
            break;
        }
    SetCurrentElement(std::move(shown));
    SetVisualElements();
}

} // namespace halden
