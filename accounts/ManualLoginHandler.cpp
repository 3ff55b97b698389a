/*
 * Turns what is typed in the form into a signed-in student by one of two routes. The field
 * listeners fill bufferUser, UpdatePrompt decides whether the button can be pressed, and
 * CheckCredentials starts Check. Check hands over to CheckOnService when the cloud accounts are in
 * use; otherwise it reads the records and compares the passwords here. Both routes make the
 * student current before onLogin is invoked, and both end by writing an advice if nobody was
 * signed in. waiting_ spans the whole check, so every way out has to end it.
 */
#include "accounts/ManualLoginHandler.h"

#include "accounts/CloudAccounts.h"
#include "accounts/DataSystem.h"
#include "accounts/PasswordHasher.h"
#include "accounts/StudentLogName.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "core/CurrentUserData.h"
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

// A record whose password is kept in an older form gets the current form now.
engine::Task UpgradePassword(UserPtr user, std::string password) {
    // A failed or empty hash leaves the record as it was; the sign-in does not depend on this
    // step.
    engine::Result<std::string> hash = co_await PasswordHasher::EncriptInBackground(std::move(password));
    if (!hash.Ok() || hash.Value().empty()) co_return;
    // Only the password child is written, so changes made to the rest of the record meanwhile are
    // not overwritten.
    engine::Result<void> w =
        co_await DataSystem::referenceDatabase().Child(DataSystem::GameUsersNode).Child(user->userId).Child("password").SetValueAsync(hash.Value());
    if (!w.Ok()) {
        engine::LogWarning("The password of " + StudentLogName::Of(user->userId) + " could not be rewritten: " + w.ErrorText());
        co_return;
    }
    // The copy in memory changes only after the write succeeded, so it does not get ahead of the
    // database.
    user->password = hash.Value();
    // The device copy of the student who is signed in follows.
    if (CurrentUserData::CurrentGameUser() == user) DataSystem::KeepDeviceCopy(*user);
}

void SignIn(ManualLoginHandler& self, const nlohmann::json& record, const std::string& password) {
    const std::string id = record.value("userId", "");
    engine::Log("encontramos el que era " + StudentLogName::Of(id));
    UserPtr user = DataSystem::SelectUser(record);
    const bool rehash = PasswordHasher::NeedsRehash(user->password);
    DataSystem::SetCurrentPlayerAndSave(user);
    // Runs detached because it belongs to no component: the form may be hidden or destroyed before
    // the hash is ready. The task holds its own share of the user and its own copy of the
    // password.
    if (rehash) engine::StartDetachedTask(UpgradePassword(user, password));
    if (RegistrationAuthUIHandler* start = RegistrationAuthUIHandler::Instance()) {
        start->ShowAppropiatePanel(true);
        if (engine::Object* p = start->panelLogin.Get()) p->SetActive(false);
    }
    self.onLogin.Invoke();
}

// The provider advice for an address whose records are all a provider's; "" otherwise.
std::string ProviderAdvice(const std::vector<nlohmann::json>& records) {
    for (const auto& v : records) {
        const std::string recordId = v.value("userId", "");
        // The provider's name is looked for anywhere in the record id, and the first record with a
        // hit decides. An id containing "Google" gives the advice for Google, whatever the records
        // after it hold.
        for (const char* name : {"Microsoft", "Google", "Facebook"})
            if (recordId.find(name) != std::string::npos) return platform::Content::Format("accounts.signIn.otherProvider", {{"provider", name}});
    }
    return {};
}

} // namespace

// Called from Check with the button already waiting, so each path here ends the wait itself.
// Nothing is rehashed on this route, as the password is compared by the service and not here.
engine::Task ManualLoginHandler::CheckOnService(std::string email, std::string password) {
    // The service compares the password; on a refusal it only says which provider, if any,
    // holds the address.
    engine::Result<SignedInStudent> signedIn = co_await CloudAccounts::SignIn(email, password);
    if (signedIn.Ok()) {
        waiting_.End();
        engine::Log("entra");
        const UserPtr user = signedIn.Value().user;
        engine::Log("encontramos el que era " + StudentLogName::Of(user->userId));
        DataSystem::SetCurrentPlayerAndSave(user);
        if (RegistrationAuthUIHandler* start = RegistrationAuthUIHandler::Instance()) {
            start->ShowAppropiatePanel(true);
            if (engine::Object* p = start->panelLogin.Get()) p->SetActive(false);
        }
        onLogin.Invoke();
        co_return;
    }
    // Only "wrongCredentials" is a verdict on the password. Any other error means that the check
    // did not take place, so the student is not told that the password is wrong.
    if (signedIn.ErrorText() != "wrongCredentials") {
        waiting_.End();
        SetAdvice(*this, platform::Content::Text("accounts.signIn.notChecked"));
        co_return;
    }
    engine::Log("entra");
    engine::Result<AddressFacts> facts = co_await CloudAccounts::LookUpAddress(email);
    waiting_.End();
    // The provider is named only if the address has no manual account. If the look-up itself
    // fails, the advice falls back to wrong credentials, and facts.Value() is not read.
    const bool providerOnly = facts.Ok() && !facts.Value().manualAccount && !facts.Value().provider.empty();
    SetAdvice(*this, providerOnly ? platform::Content::Format("accounts.signIn.otherProvider", {{"provider", facts.Value().provider}})
                                  : errorWrongCredentials);
}

engine::Task ManualLoginHandler::Check(std::string email, std::string password) {
    waiting_.Begin(buttonPrompt.Get());
    if (CloudAccounts::InUse()) {
        co_await CheckOnService(std::move(email), std::move(password));
        co_return;
    }
    engine::Result<std::vector<nlohmann::json>> found = co_await DataSystem::TrySelectUsersOfAddress(email);
    if (!found.Ok()) {
        waiting_.End();
        SetAdvice(*this, platform::Content::Text("accounts.signIn.notChecked"));
        co_return;
    }
    engine::Log("entra");
    const std::vector<nlohmann::json>& records = found.Value();
    // Every record of the address that holds a password is a manual account: each is checked.
    std::vector<nlohmann::json> manual;
    // Runs parallel to manual: stored[i] is the password of manual[i], and the answers come back
    // by the same index. Whatever skips a record must skip it in both lists.
    std::vector<std::string> stored;
    for (const auto& v : records) {
        const auto it = v.find("password");
        if (it == v.end() || !it->is_string() || it->get<std::string>().empty()) continue;
        manual.push_back(v);
        stored.push_back(it->get<std::string>());
    }
    engine::Result<std::vector<bool>> matches = co_await PasswordHasher::VerifyInBackground(password, stored);
    waiting_.End();
    bool signedIn = false;
    if (matches.Ok())
        for (size_t i = 0; i < manual.size() && i < matches.Value().size(); ++i)
            if (matches.Value()[i]) {
                SignIn(*this, manual[i], password);
                signedIn = true;
            }
    if (signedIn) co_return;
    // With a manual account among the records, a wrong password stays a wrong password: an address
    // with one manual and one Google record gets errorWrongCredentials, not the advice to use
    // Google.
    const std::string advice = manual.empty() ? ProviderAdvice(records) : std::string();
    SetAdvice(*this, advice.empty() ? errorWrongCredentials : advice);
}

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
    // What the fields hold already (an address brought over from the sign-up form) counts too.
    if (engine::InputField* f = emailField.Get()) bufferUser->userEmail = f->text();
    if (engine::InputField* f = passwordField.Get()) bufferUser->password = f->text();
    UpdatePrompt();
    for (auto* form : engine::FindObjectsOfType<BaseAuthenticationHandler>(true)) {
        const std::string type = form->TypeName();
        // The provider buttons of this form press the provider's own form through AutoClick, so
        // that sign-in has one path. Other form types give null here and are left unwired.
        engine::Button* button = type == "GoogleAuthenticationHandler"      ? buttonGoogleProvider.Get()
                                 : type == "MicrosoftAuthenticationHandler" ? buttonMicrosoftProvider.Get()
                                                                            : nullptr;
        if (button) button->onClick.AddListener(form, [](BaseAuthenticationHandler& f) { f.AutoClick(); });
    }
}

void ManualLoginHandler::UpdatePrompt() {
    if (waiting_.Waiting()) return;
    const std::string& e = bufferUser->userEmail;
    SetPromptPressable(!bufferUser->password.empty() && e.find('@') != std::string::npos && e.find('.') != std::string::npos);
}

void ManualLoginHandler::CheckCredentials() {
    if (waiting_.Waiting()) return;
    // The strings are passed by value, so typing on during the check does not change what is being
    // checked.
    StartTask(Check(bufferUser->userEmail, bufferUser->password), engine::TaskLifetime::UntilDestroyed);
}

} // namespace halden
