#pragma once
// A signed-in student with a cloud record, and the avatar as screens build it (AvatarView) in a
// scene of its own. Restart() is a fresh run of the app: a new scene, the avatar memory empty.

#include "accounts/DataSystem.h"
#include "avatar/AvatarCatalogue.h"
#include "avatar/AvatarColor.h"
#include "avatar/AvatarCustomizingHandler.h"
#include "avatar/AvatarView.h"
#include "core/CurrentUserData.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/accounts/AccountsFixture.h"

namespace halden::testing {

class AvatarFixture : public AccountsFixture {
public:
    AvatarFixture() { BuildAvatar(); }

    UserPtr SignIn() {
        auto u = GameUser::Create();
        u->userName = "Sara";
        u->userEmail = "sara@halden.edu";
        u->userId = GameUser::CreateId(u->userEmail, "Av01", "Google");
        u->dateLogin = "data";
        EXPECT_TRUE(Pump(DataSystem::InsertProviderUser(u)).Ok());
        DataSystem::SetCurrentPlayerAndSave(u);
        harness.Step(3);
        return u;
    }

    void BuildAvatar() {
        harness.Load([this](engine::Scene&) {
            engine::Object* canvas = engine::Object::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            avatar = AvatarView::Build(canvas, "Avatar", 512, engine::Color::White());
        });
        harness.Step();
    }
    // A new run of the app on this device: the memory of the last one is gone.
    void Restart() {
        CurrentUserData::ResetAvatarMemory();
        BuildAvatar();
    }

    AvatarElementPtr Element(const std::string& id) {
        AvatarElementPtr e = avatar->FindElement("avatar/" + id);
        EXPECT_NE(e, nullptr) << id;
        return e;
    }
    std::string Picture(TypeAvatarElement type) {
        engine::Image* i = avatar->PictureImageOf(type);
        return i && i->sprite && i->GetObject()->ActiveSelf() ? i->spriteName() : std::string("<hidden>");
    }
    std::string ColorOf(TypeAvatarElement type) { return AvatarColor::ToText(avatar->ColorImageOf(type)->color); }
    nlohmann::json StoredAvatar(const UserPtr& u) { return CloudValue("game_users/" + u->userId + "/AvatarSettings"); }

    AvatarCustomizingHandler* avatar = nullptr;
};

} // namespace halden::testing
