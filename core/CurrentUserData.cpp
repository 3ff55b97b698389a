/*
 * Keeps the current user and the avatar choices in function-local statics, created at first use
 * and shared by all callers. Both are handed out by reference, so a caller that keeps the
 * reference sees later changes.
 */
#include "core/CurrentUserData.h"

namespace halden {

namespace {
std::shared_ptr<GameUser>& Current() {
    static std::shared_ptr<GameUser> user;
    return user;
}
} // namespace

// Null until a user is set. Copy the pointer to hold on to one record, as the reference follows
// the next SetCurrentUser.
const std::shared_ptr<GameUser>& CurrentUserData::CurrentGameUser() { return Current(); }
void CurrentUserData::SetCurrentUser(std::shared_ptr<GameUser> user) { Current() = std::move(user); }

CurrentUserData::AvatarMemory& CurrentUserData::Avatar() {
    static AvatarMemory memory;
    return memory;
}

std::vector<std::pair<std::string, std::string>> CurrentUserData::GetSpritesAsMap() {
    const AvatarMemory& a = Avatar();
    // A vector keeps this written order, which a std::map would sort by key. The texts are copies.
    return {
        {"HairColor", a.HairColor},
        {"HairSprite", a.HairSprite},
        {"SkinColor", a.SkinColor},
        {"FaceSprite", a.FaceSprite},
        {"AcesssoryBeardSprite", a.AcesssoryBeardSprite},
        {"AcesssoryBeardColor", a.AcesssoryBeardColor},
        {"AcessesoryEyesSprite", a.AcessesoryEyesSprite},
        {"AcessesoryEyesColor", a.AcessesoryEyesColor},
        {"AcessesoryHeadSprite", a.AcessesoryHeadSprite},
        {"AcessesoryHeadColor", a.AcessesoryHeadColor},
        {"AcessesoryHearsSprite", a.AcessesoryHearsSprite},
        {"AcessesoryHearsColor", a.AcessesoryHearsColor},
        {"AcessesoryMouthSprite", a.AcessesoryMouthSprite},
        {"AcessesoryMouthColor", a.AcessesoryMouthColor},
        {"AcessesoryNeckSprite", a.AcessesoryNeckSprite},
        {"AcessesoryNeckColor", a.AcessesoryNeckColor},
        {"BackgroundSprite", a.BackgroundSprite},
    };
}

// Assigns into the same object, so references from Avatar() stay valid.
void CurrentUserData::ResetAvatarMemory() { Avatar() = AvatarMemory{}; }

void CurrentUserData::ResetForTesting() {
    Current().reset();
    ResetAvatarMemory();
}

} // namespace halden
