/*
 * Signs a student in through the cloud sign-in service's Microsoft provider and turns the answer
 * into the app's current student. A button press or an automatic click resets the collected values
 * and starts one task. That task waits for the provider, then gets the record either from the
 * cloud accounts service or by a direct lookup, and creates it if there is none. A failed sign-in,
 * lookup or insert ends the task early, so the last step, setting the current student, runs only
 * with a record that was found, made or inserted.
 */
#include "accounts/MicrosoftAuthenticationHandler.h"

#include "accounts/CloudAccounts.h"
#include "accounts/DataSystem.h"
#include "platform/content/Content.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "core/GameUser.h"
#include "engine/core/Log.h"
#include "platform/signin/AuthError.h"
#include "platform/system/Config.h"
#include "platform/signin/IdentityProviderSettings.h"

namespace halden {

using engine::Result;

namespace {

} // namespace

bool MicrosoftAuthenticationHandler::IsConfigured() {
    return platform::IdentityProviderSettings::FromConfig(platform::Config::Instance()).microsoft.IsConfigured();
}

void MicrosoftAuthenticationHandler::Start() {
    if (engine::Button* b = buttonPrompt.Get()) b->onClick.AddListener(this, &MicrosoftAuthenticationHandler::BtnSignInMicrosoft);
}

void MicrosoftAuthenticationHandler::BtnSignInMicrosoft() { SigninMicrosoft(); }
void MicrosoftAuthenticationHandler::AutoClick() { SigninMicrosoft(); }

void MicrosoftAuthenticationHandler::LogOut() {
    if (platform::AuthService* service = DataSystem::auth()) service->SignOut();
    else engine::LogError("Microsoft sign-out: the cloud sign-in service is not ready");
}

void MicrosoftAuthenticationHandler::SigninMicrosoft() {
    // A new sign-in replaces the one in progress before its values are cleared.
    StopTask(flow_);
    providerData_ = platform::ProviderRequest{
        .providerId = platform::IdentityProviderConfig::MicrosoftDefaults().providerId,
        .scopes = {"user.read"},
        .customParameters = {{"tenant", "common"}, {"prompt", "login"}},
    };
    // Cleared before the service is checked, so a start that stops because the service is not
    // ready also leaves no values of an earlier account behind.
    emailUser_.clear();
    idMicrosoftUser_.clear();
    nameUser_.clear();
    sucess_ = false;
    platform::AuthService* service = DataSystem::auth();
    if (!service) {
        engine::LogError("Microsoft sign-in is not possible yet: the cloud service is not ready");
        return;
    }
    flow_ = StartTask(SignInFlow(service), engine::TaskLifetime::UntilDestroyed);
}

engine::Task MicrosoftAuthenticationHandler::SignInFlow(platform::AuthService* service) {
    // `service` is used only here, before the first wait.
    Result<platform::AuthUser> signedIn = co_await service->SignInWithProvider(providerData_);
    if (!signedIn.Ok()) {
        if (platform::AuthError::FromText(signedIn.ErrorText()).code == platform::AuthErrorCode::Cancelled)
            engine::LogError("SignInWithProviderAsync was canceled.");
        else
            engine::LogError("SignInWithProviderAsync encountered an error: " + signedIn.ErrorText());
        co_return;
    }
    // A reference into signedIn, which lives in the coroutine frame, so account stays valid across
    // the waits below.
    const platform::AuthUser& account = signedIn.Value();
    // Means that the provider accepted the student; it stays true even if a later step stops
    // without a record.
    sucess_ = true;
    // The last provider entry's address wins; the account's own address serves only when there are
    // no entries.
    emailUser_ = account.providerData.empty() ? account.email : account.providerData.back().email;
    idMicrosoftUser_ = account.userId;
    nameUser_ = account.displayName;

    const std::string id = GameUser::CreateId(emailUser_, idMicrosoftUser_, "Microsoft");
    // Starts as a successful answer with no student. When the service has just made the record,
    // found keeps this value and the code below takes the new-student path with madeByService.
    Result<FoundUser> found = FoundUser();
    UserPtr madeByService;
    if (CloudAccounts::InUse()) {
        // The service checks the ID token itself and finds or makes the record.
        Result<SignedInStudent> s = co_await CloudAccounts::SignInWithProvider("Microsoft", account.idToken);
        if (!s.Ok()) {
            engine::LogWarning("The cloud service refused the Microsoft sign-in: " + s.ErrorText());
            // The error text "idToken" selects the message for a refused sign-in; any other text
            // selects the one for a sign-in that could not be checked.
            if (engine::Text* t = errorProvider.Get())
                t->SetText(s.ErrorText() == "idToken" ? platform::Content::Format("accounts.provider.refused", {{"provider", "Microsoft"}})
                                                      : platform::Content::Text("accounts.provider.notChecked"));
            co_return;
        }
        if (s.Value().created) {
            madeByService = s.Value().user;
            DataSystem::SubscribeToken();
        } else {
            found = FoundUser(s.Value().user);
        }
    } else {
        found = co_await DataSystem::TrySelectUser(id);
    }
    // A read that failed is not "no such student": nothing may be created (DataSystem logged it).
    if (!found.Ok()) co_return;

    UserPtr user;
    if (found.Value()) {
        user = *found.Value();
        if (RegistrationAuthUIHandler* screen = StartScreen("Microsoft")) {
            screen->ShowAppropiatePanel(true);
            screen->HideSignInPanels();
        }
    } else {
        user = madeByService ? madeByService : NewProviderStudent(emailUser_, id, nameUser_, "");
        // A record the service made needs no insert here, so that step is skipped and counted as a
        // success.
        Result<void> inserted = madeByService ? Result<void>::Success() : co_await DataSystem::InsertProviderUser(user);
        if (!inserted.Ok()) {
            if (engine::Text* t = errorProvider.Get()) t->SetText(platform::Content::Text("accounts.provider.notCreated"));
            co_return;
        }
        if (UserUIHandler* panel = UserUIHandler::Instance()) {
            panel->UpdateTextUser(nameUser_);
            panel->ActiveSuccesfullyPanel();
        } else {
            engine::LogError("Microsoft sign-in: the scene has no user panel to greet the student");
        }
        if (RegistrationAuthUIHandler* screen = StartScreen("Microsoft")) screen->HideSignInPanels();
        onLogin.Invoke();
        SetPromptPressable(false);
    }
    DataSystem::SetCurrentPlayerAndSave(user);
}

} // namespace halden
