#include "accounts/ManualLoginHandler.h"

#include "accounts/DataSystem.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "core/KeyStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/content/Content.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {

void SetAdvice(ManualLoginHandler& h, const std::string& text) {
    if (engine::Text* t = h.errorText.Get()) t->SetText(text);
}

// A record whose password is still in the older unsalted form gets the salted form now.
void UpgradePassword(const UserPtr& user, const std::string& password) {
    if (!DataSystem::IsLegacyPasswordForm(user->password)) return;
    user->password = DataSystem::EncriptPassword(password);
    if (user->password.empty()) return;
    (void)DataSystem::referenceDatabase().Child(DataSystem::GameUsersNode).Child(user->userId).Child("password").SetValueAsync(user->password);
}

engine::Task Check(ManualLoginHandler* self, std::string email, std::string password) {
    const std::string clean = GameUser::GetMailClear(email);
    // Only the records whose id begins with the cleaned address (every id of an address does).
    engine::Result<platform::DataSnapshot> r = co_await DataSystem::referenceDatabase()
                                                   .Child(DataSystem::GameUsersNode)
                                                   .OrderByChild("userId")
                                                   .StartAt(clean)
                                                   .EndAt(clean + "\xEF\xA3\xBF")
                                                   .GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        co_return;
    }
    engine::Log("entra");
    const auto children = r.Value().Children();
    if (children.empty()) {
        // No record with this address: say so rather than nothing.
        SetAdvice(*self, self->errorWrongCredentials);
        co_return;
    }
    for (const auto& child : children) {
        nlohmann::json v = child.Value();
        if (!v.is_object()) continue;
        const std::string recordEmail = v.value("userEmail", "");
        const std::string recordId = v.value("userId", "");
        if (recordEmail == email && DataSystem::VerifyPassword(password, v.value("password", ""))) {
            engine::Log("encontramos el que era " + recordId);
            UserPtr user = DataSystem::SelectUser(v);
            UpgradePassword(user, password);
            DataSystem::SetCurrentPlayerAndSave(user);
            if (RegistrationAuthUIHandler* start = RegistrationAuthUIHandler::Instance()) {
                start->ShowAppropiatePanel(true);
                if (engine::Object* p = start->panelLogin.Get()) p->SetActive(false);
            }
            self->onLogin.Invoke();
            continue;
        }
        if (recordEmail != email) {
            SetAdvice(*self, self->errorWrongCredentials);
            continue;
        }
        bool provider = false;
        for (const char* name : {"Microsoft", "Google", "Facebook"})
            if (recordId.find(name) != std::string::npos) {
                SetAdvice(*self, platform::Content::Format("accounts.signIn.otherProvider", {{"provider", name}}));
                provider = true;
                break;
            }
        if (provider) co_return;
        SetAdvice(*self, self->errorWrongCredentials);
    }
}

} // namespace

void ManualLoginHandler::Start() {
    if (engine::InputField* f = emailField.Get())
        f->onValueChanged.AddListener(this, [](ManualLoginHandler& h, const std::string& t) {
            h.bufferUser->userEmail = t;
            h.UpdatePrompt();
        });
    if (engine::InputField* f = passwordField.Get())
        f->onValueChanged.AddListener(this, [](ManualLoginHandler& h, const std::string& t) {
            h.bufferUser->password = t;
            h.UpdatePrompt();
        });
    if (engine::Button* b = buttonPrompt.Get()) b->onClick.AddListener(this, &ManualLoginHandler::CheckCredentials);
    SetPromptPressable(false);
    for (auto* form : engine::FindObjectsOfType<BaseAuthenticationHandler>(true)) {
        const std::string type = form->TypeName();
        engine::Button* button = type == "GoogleAuthenticationHandler"      ? buttonGoogleProvider.Get()
                                 : type == "MicrosoftAuthenticationHandler" ? buttonMicrosoftProvider.Get()
                                                                            : nullptr;
        if (button) button->onClick.AddListener(form, [](BaseAuthenticationHandler& f) { f.AutoClick(); });
    }
}

void ManualLoginHandler::UpdatePrompt() {
    const std::string& e = bufferUser->userEmail;
    SetPromptPressable(!bufferUser->password.empty() && e.find('@') != std::string::npos && e.find('.') != std::string::npos);
}

void ManualLoginHandler::CheckCredentials() {
    StartTask(Check(this, bufferUser->userEmail, bufferUser->password), engine::TaskLifetime::UntilDestroyed);
}

} // namespace halden
