/*
 * Lets a student change the stored name and shows it in labels. The editor fills its field from
 * the current student; on confirm, a task writes to the cloud first and updates memory, the device
 * copy and the listeners only after that write succeeds. The label swaps its marker for the name
 * once, at start.
 */
#include "accounts/NameUser.h"

#include "accounts/DataSystem.h"
#include "accounts/StudentLogName.h"
#include "core/CurrentUserData.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/content/Content.h"
#include "platform/text/TextUtil.h"

namespace halden {

void NameUserSetter::Start() {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (user)
        if (engine::InputField* f = inputField.Get()) f->SetText(user->userName);
}

namespace {
engine::Task SaveName(NameUserSetter* self, ButtonWaiting* waiting, std::shared_ptr<GameUser> user, std::string name) {
    GameUser change;
    change.userId = user->userId;
    change.userName = name;
    engine::Result<void> written = co_await DataSystem::UpdateUser(change);
    // Ends the wait before the result is looked at, so the button is released after a failed write
    // too.
    waiting->End();
    if (!written.Ok()) {
        engine::LogWarning("The new name of " + StudentLogName::Of(user->userId) + " could not be written: " + written.ErrorText());
        if (engine::Text* t = self->errorText.Get()) t->SetText(platform::Content::Text("accounts.name.notSaved"));
        co_return;
    }
    user->userName = name;
    CurrentUserData::SetCurrentUser(user);
    DataSystem::KeepDeviceCopy(*user);
    self->onNameSaved.Invoke(name);
}
} // namespace

void NameUserSetter::SetUserName() {
    const auto& user = CurrentUserData::CurrentGameUser();
    engine::InputField* f = inputField.Get();
    if (!user || !f || waiting_.Waiting()) return;
    const std::string name = f->text();
    // Trim only decides whether the name is blank; the text is saved as typed, with its outer
    // spaces.
    if (platform::TextUtil::Trim(name).empty()) return;
    if (engine::Text* t = errorText.Get()) t->SetText("");
    waiting_.Begin(buttonSave.Get());
    StartTask(SaveName(this, &waiting_, user, name), engine::TaskLifetime::UntilDestroyed);
}

void NameUserDisplay::Start() {
    engine::Text* t = textComponent.Get();
    if (!t) return;
    const auto& user = CurrentUserData::CurrentGameUser();
    const std::string name = user && !user->userName.empty() ? user->userName : platform::Content::Text("accounts.defaultName");
    // With the default marker, "Hola @_Usuario_@" becomes "Hola Ana" for a student named Ana.
    t->SetText(platform::TextUtil::ReplaceAll(t->text, userSufix, name));
}

} // namespace halden
