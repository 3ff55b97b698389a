#include "chat/ChatSignIn.h"

#include "accounts/DataSystem.h"
#include "core/CurrentUserData.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace halden::Lumo::chatbot {

engine::ScopedConnection ChatSignIn::ListenForCloud() {
    return DataSystem::onCloudLoaded().Connect([] {
        if (!CurrentUserData::CurrentGameUser()) (void)DataSystem::CheckPlayerAlreadyLogged();
    });
}

void ChatSignIn::PrepareCloud() { DataSystem::CheckDependencies(); }

bool ChatSignIn::UpdateProfile(const std::function<void(GameUser&)>& change) {
    std::shared_ptr<GameUser> user = CurrentUserData::CurrentGameUser();
    if (!user) return false;
    change(*user);
    CurrentUserData::SetCurrentUser(user);
    // The device copy too: the next start signs in with it, and must not bring back old answers.
    DataSystem::KeepDeviceCopy(*user);
    engine::StartDetachedTask([](engine::Future<void> sent) -> engine::Task {
        auto r = co_await sent;
        if (!r.Ok()) engine::LogError("Error");
    }(DataSystem::UpdateUser(*user)));
    return true;
}

} // namespace halden::Lumo::chatbot
