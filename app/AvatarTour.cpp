/*
 * Registers the tour's pictures of the avatar screen and of the start-up screen with a signed-in
 * student. One fixed set of avatar settings feeds both: it is copied into the in-memory avatar for
 * the avatar screen, or stored with a newly made user for the start-up card. The `before` hooks
 * put that state in place, and the `after` hooks then pick a tab or press the photo button.
 */
#include "app/AvatarTour.h"

#include "accounts/DataSystem.h"
#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "avatar/AvatarMap.h"
#include "core/CurrentUserData.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/system/Config.h"

#include <string>

namespace halden {

namespace {

// A student's avatar: curls, round glasses, hoops and a scarf on the evening sky.
AvatarMap Dressed() {
    // The keys are spelled as the rest of the avatar code here reads them, "Acessesory" and
    // "Hears" included; a corrected spelling in one place would no longer match the lookups in
    // DressedInMemory.
    AvatarMap map;
    map.Set("HairColor", "#B5652F");
    map.Set("HairSprite", "avatar/hair_curly");
    map.Set("SkinColor", "#A0673F");
    map.Set("FaceSprite", "avatar/face_joy");
    map.Set("AcessesoryEyesSprite", "avatar/eyes_round");
    map.Set("AcessesoryEyesColor", "#6C5CE7");
    map.Set("AcessesoryHearsSprite", "avatar/ears_hoops");
    map.Set("AcessesoryHearsColor", "#F4D35E");
    map.Set("AcessesoryNeckSprite", "avatar/neck_scarf");
    map.Set("AcessesoryNeckColor", "#3FB58A");
    map.Set("BackgroundSprite", "avatar/bg_sunset");
    return map;
}

// The avatar built earlier in this run (the avatar screen opens on it).
void DressedInMemory() {
    // A reference, so the assignments below change the shared memory itself.
    CurrentUserData::AvatarMemory& m = CurrentUserData::Avatar();
    const AvatarMap map = Dressed();
    // Clears what an earlier picture may have left, since the lines below set just the fields of
    // the dressed avatar.
    m = {};
    m.HairColor = map.Get("HairColor");
    m.HairSprite = map.Get("HairSprite");
    m.SkinColor = map.Get("SkinColor");
    m.FaceSprite = map.Get("FaceSprite");
    m.AcessesoryEyesSprite = map.Get("AcessesoryEyesSprite");
    m.AcessesoryEyesColor = map.Get("AcessesoryEyesColor");
    m.AcessesoryHearsSprite = map.Get("AcessesoryHearsSprite");
    m.AcessesoryHearsColor = map.Get("AcessesoryHearsColor");
    m.AcessesoryNeckSprite = map.Get("AcessesoryNeckSprite");
    m.AcessesoryNeckColor = map.Get("AcessesoryNeckColor");
    m.BackgroundSprite = map.Get("BackgroundSprite");
}

// A student signed in on this device whose cloud record holds the dressed avatar.
void StudentWithAvatar() {
    // The id is built from the e-mail and the next reference without its first character, so the
    // e-mail has to be set before it.
    auto u = GameUser::Create();
    u->userName = "Mariana";
    u->userEmail = "mariana@halden.edu";
    u->dateLogin = "data";
    u->userId = GameUser::CreateId(u->userEmail, DataSystem::GetNextReference().substr(1), "Google");
    (void)DataSystem::InsertProviderUser(u);
    // Made current before the avatar is saved: the next call is given the settings but no user.
    DataSystem::SetCurrentPlayerAndSave(u);
    (void)DataSystem::UpdateAvatarSettings(Dressed().entries());
}

// A tab sits in one of two rows, so both are tried and the row without it is skipped. The toggle
// is set on directly, not tapped.
void Tab(const std::string& name) {
    for (const char* row : {"Canvas/Tabs 1/", "Canvas/Tabs 2/"})
        if (auto* o = engine::Object::FindByName(row + name))
            if (auto* t = o->GetComponent<engine::Toggle>()) t->SetIsOn(true);
}

// Does nothing when the object or its Button is not found.
void Press(const std::string& path) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

} // namespace

void RegisterAvatarTourScenes() {
    // Clears the shared avatar memory, which the dressed variants fill, so that the plain picture
    // does not depend on what ran earlier.
    Tour::RegisterPreparation(scenes::Avatar, [] { CurrentUserData::ResetAvatarMemory(); });
    Tour::RegisterVariant(scenes::Avatar, {.label = "vestido", .before = DressedInMemory});
    Tour::RegisterVariant(scenes::Avatar, {.label = "pelo", .before = DressedInMemory, .after = [] { Tab("Hair"); }});
    Tour::RegisterVariant(scenes::Avatar, {.label = "gafas", .before = DressedInMemory, .after = [] { Tab("Eyes"); }});
    Tour::RegisterVariant(scenes::Avatar, {.label = "cuello", .before = DressedInMemory, .after = [] { Tab("Neck"); }});
    Tour::RegisterVariant(scenes::Avatar, {.label = "fondo", .before = DressedInMemory, .after = [] { Tab("Background"); }});
    Tour::RegisterVariant(scenes::Avatar, {.label = "foto", .before = DressedInMemory, .after = [] { Press("Canvas/Actions/Photo"); }});
    Tour::RegisterVariant(scenes::Start, {.label = "con sesión y avatar", .before = [] {
                                              // The network setting goes in first, so the account
                                              // calls that follow already run under it.
                                              platform::Config::Instance().Set("network.force", "lan");
                                              StudentWithAvatar();
                                          }});
}

} // namespace halden
