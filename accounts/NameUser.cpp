#include "accounts/NameUser.h"

#include "accounts/DataSystem.h"
#include "core/CurrentUserData.h"
#include "platform/content/Content.h"
#include "platform/text/TextUtil.h"

namespace halden {

void NameUserSetter::Start() {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (user)
        if (engine::InputField* f = inputField.Get()) f->SetText(user->userName);
}

void NameUserSetter::SetUserName() {
    const auto& user = CurrentUserData::CurrentGameUser();
    engine::InputField* f = inputField.Get();
    if (!user || !f) return;
    user->userName = f->text();
    CurrentUserData::SetCurrentUser(user);
    DataSystem::UpdateUser(*user);
}

void NameUserDisplay::Start() {
    engine::Text* t = textComponent.Get();
    if (!t) return;
    const auto& user = CurrentUserData::CurrentGameUser();
    const std::string name = user && !user->userName.empty() ? user->userName : platform::Content::Text("accounts.defaultName");
    t->SetText(platform::TextUtil::ReplaceAll(t->text, userSufix, name));
}

} // namespace halden
