#pragma once
// CurrentUserData: the current student of this app run and the avatar memory (the avatar built
// last in this run). Lives for the whole run; nothing clears the current user.
//
// The record is shared: screens change its fields in place and then call SetCurrentUser with the
// same record.

#include "core/GameUser.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halden {

class CurrentUserData {
public:
    static const std::shared_ptr<GameUser>& CurrentGameUser();
    static void SetCurrentUser(std::shared_ptr<GameUser> user);

    // Avatar memory: pictures by asset name ("" = none), colours as "#RRGGBB".
    struct AvatarMemory {
        std::string HairSprite, FaceSprite, AcesssoryBeardSprite, AcessesoryEyesSprite, AcessesoryHeadSprite,
            AcessesoryHearsSprite, AcessesoryMouthSprite, AcessesoryNeckSprite, BackgroundSprite;
        std::string SkinColor = "#FFFFFF", HairColor = "#FFFFFF", AcesssoryBeardColor = "#FFFFFF",
                    AcessesoryEyesColor = "#FFFFFF", AcessesoryHeadColor = "#FFFFFF", AcessesoryHearsColor = "#FFFFFF",
                    AcessesoryMouthColor = "#FFFFFF", AcessesoryNeckColor = "#FFFFFF";
    };
    static AvatarMemory& Avatar();

    // The 17 entries in their fixed order (colour texts and picture asset names).
    static std::vector<std::pair<std::string, std::string>> GetSpritesAsMap();
    static void ResetAvatarMemory();

    // Tests: forget the current user.
    static void ResetForTesting();
};

} // namespace halden
