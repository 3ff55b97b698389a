#pragma once
// IconFamilyElements: what an icon offers (a value record, copied by value). NameIcon is the
// icon's label and also says which part of the figure it dresses: it holds one or more of the
// keywords "Hair", "Chest", "Pants", "Qualy", "Mood" (see FamilyAvatarHandler::PutAppropriate).

#include "games/family/FamilyMember.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace halden {

struct IconFamilyElements {
    std::string NameIcon;
    std::shared_ptr<engine::Sprite> SpriteIcon;
    std::shared_ptr<engine::Sprite> SpriteElement;
    FamilyMember MemberTarget = FamilyMember::Man;
};

} // namespace halden
