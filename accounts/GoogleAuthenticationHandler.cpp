#include "accounts/GoogleAuthenticationHandler.h"

#include "accounts/CloudAccounts.h"
#include "accounts/DataSystem.h"
#include "platform/content/Content.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "core/GameUser.h"
#include "engine/core/Log.h"
#include "platform/content/Content.h"
#include "platform/signin/AuthError.h"
#include "platform/signin/AuthService.h"
#include "platform/system/Config.h"
#include "platform/signin/IdentityProviderSettings.h"

namespace halden {

using engine::Result;
using platform::AuthError;
using platform::AuthErrorCode;
using platform::GoogleSignInUser;

namespace {

std::shared_ptr<platform::GoogleSignInProvider>& ProviderSlot() {
    static std::shared_ptr<platform::GoogleSignInProvider> provider;
    return provider;
}

// The cloud sign-in service checks the identity token once more (signature, issuer, our client
// id, expiry). The student is already current; this only reports how it went, and does so even
// if the form is gone by then.
void SignInToCloud(const std::string& idToken) {
    platform::AuthService* service = DataSystem::auth();
    if (!service) {
        engine::LogError("Google sign-in: the cloud sign-in service is not ready");
        return;
    }
    service->SignInWithGoogleIdToken(idToken).ThenDetached([](const Result<platform::AuthUser>& r) {
        if (r.Ok()) {
            engine::Log("Sign In Successful.");
            return;
        }
        // Only the service's own errors carry a code; anything else (a dropped promise) is not
        // reported, as the student's use of the app does not depend on this step.
        const AuthError error = AuthError::FromText(r.ErrorText());
        if (error.code != AuthErrorCode::Unknown)
            engine::Log("\nError code = " + std::string(error.StatusName()) + " Message = " + error.message);
    });
}

} // namespace

bool GoogleAuthenticationHandler::IsConfigured() {
    return platform::IdentityProviderSettings::FromConfig(platform::Config::Instance()).google.IsConfigured();
}

std::shared_ptr<platform::GoogleSignInProvider> GoogleAuthenticationHandler::Provider() {
    auto& provider = ProviderSlot();
    if (!provider)
        provider = std::make_shared<platform::GoogleSignInProvider>(platform::GoogleSignInProviderOptions{
            .settings = platform::IdentityProviderSettings::FromConfig(platform::Config::Instance())});
    return provider;
}

void GoogleAuthenticationHandler::SetProvider(std::shared_ptr<platform::GoogleSignInProvider> provider) {
    ProviderSlot() = std::move(provider);
}

void GoogleAuthenticationHandler::Awake() {
    configuration.webClientId = webClientId;
    configuration.requestEmail = true;
    configuration.requestIdToken = true;
    if (engine::Button* b = buttonPrompt.Get()) b->onClick.AddListener(this, &GoogleAuthenticationHandler::BtnSignin);
}

void GoogleAuthenticationHandler::BtnSignin() { OnSignIn(); }
void GoogleAuthenticationHandler::AutoClick() { OnSignIn(); }

void GoogleAuthenticationHandler::OnSignIn() { Begin(Mode::Interactive); }
void GoogleAuthenticationHandler::OnSignInSilently() { Begin(Mode::Silent); }
void GoogleAuthenticationHandler::OnGamesSignIn() { Begin(Mode::Games); }

void GoogleAuthenticationHandler::SignOutFromGoogle() {
    engine::Log("Calling SignOut");
    Provider()->SignOut();
}

void GoogleAuthenticationHandler::OnDisconnect() {
    engine::Log("Calling Disconnect");
    // The provider logs how the revocation went.
    (void)Provider()->Disconnect();
}

void GoogleAuthenticationHandler::Begin(Mode mode) {
    engine::Log(mode == Mode::Interactive ? "Calling SignIn" : mode == Mode::Silent ? "Calling SignIn Silently" : "Calling Games SignIn");
    if (!DataSystem::auth()) {
        engine::LogError("Google sign-in is not possible yet: the cloud service is not ready");
        return;
    }
    configuration.useGameSignIn = mode == Mode::Games;
    configuration.requestIdToken = mode != Mode::Games;
    std::shared_ptr<platform::GoogleSignInProvider> provider = Provider();
    provider->SetConfiguration(configuration);
    // One sign-in at a time: a new one replaces the one in progress (the provider cancels its
    // browser flow; the look-up of the old one, if it got that far, is dropped before it writes).
    StopTask(flow_);
    engine::Future<GoogleSignInUser> answer = mode == Mode::Silent  ? provider->SignInSilently()
                                              : mode == Mode::Games ? provider->SignInGames()
                                                                    : provider->SignIn();
    flow_ = StartTask(AwaitProvider(std::move(provider), std::move(answer)), engine::TaskLifetime::UntilDestroyed);
}

engine::Task GoogleAuthenticationHandler::AwaitProvider(std::shared_ptr<platform::GoogleSignInProvider> provider,
                                                        engine::Future<GoogleSignInUser> answer) {
    // `provider` stays alive until it has answered, even if another one is set meanwhile.
    Result<GoogleSignInUser> outcome = co_await std::move(answer);
    OnAuthenticationFinished(outcome);
}

void GoogleAuthenticationHandler::OnAuthenticationFinished(const Result<GoogleSignInUser>& outcome) {
    if (!outcome.Ok()) {
        const AuthError error = AuthError::FromText(outcome.ErrorText());
        if (error.code == AuthErrorCode::Cancelled) engine::Log("Canceled");
        else if (error.code != AuthErrorCode::Unknown) engine::Log("Got Error: " + std::string(error.StatusName()) + " " + error.message);
        else engine::Log("Got Unexpected Exception?!?" + outcome.ErrorText());
        return;
    }
    flow_ = StartTask(CompleteSignIn(outcome.Value()), engine::TaskLifetime::UntilDestroyed);
}

engine::Task GoogleAuthenticationHandler::CompleteSignIn(GoogleSignInUser account) {
    const std::string id = GameUser::CreateId(account.email, account.userId, "Google");
    Result<FoundUser> found = FoundUser();
    if (CloudAccounts::InUse()) {
        // The service checks the ID token itself and finds or makes the record.
        Result<SignedInStudent> s = co_await CloudAccounts::SignInWithProvider("Google", account.idToken);
        if (!s.Ok()) {
            engine::LogWarning("The cloud service refused the Google sign-in: " + s.ErrorText());
            if (engine::Text* t = errorProvider.Get())
                t->SetText(s.ErrorText() == "idToken" ? platform::Content::Format("accounts.provider.refused", {{"provider", "Google"}})
                                                      : platform::Content::Text("accounts.provider.notChecked"));
            co_return;
        }
        if (!s.Value().created) found = FoundUser(s.Value().user);
        else {
            DataSystem::SubscribeToken();
            GreetNew(account, s.Value().user);
            co_return;
        }
    } else {
        found = co_await DataSystem::TrySelectUser(id);
    }
    // A read that failed is not "no such student": nothing may be created (DataSystem logged it).
    if (!found.Ok()) co_return;

    if (!found.Value()) {
        UserPtr fresh = NewProviderStudent(account.email, id, account.displayName, account.imageUrl);
        Result<void> inserted = co_await DataSystem::InsertProviderUser(fresh);
        if (!inserted.Ok()) {
            if (engine::Text* t = errorProvider.Get()) t->SetText(platform::Content::Text("accounts.provider.notCreated"));
            co_return;
        }
        GreetNew(account, fresh);
        co_return;
    }
    UserPtr user;
    if (found.Value()) {
        user = *found.Value();
        if (RegistrationAuthUIHandler* screen = StartScreen("Google")) {
            screen->ShowAppropiatePanel(true);
            screen->HideSignInPanels();
        }
    }

    Finish(account, user);
}

void GoogleAuthenticationHandler::GreetNew(const GoogleSignInUser& account, UserPtr user) {
    if (UserUIHandler* panel = UserUIHandler::Instance()) {
        panel->UpdateTextUser(platform::Content::Format("accounts.signIn.welcomeGoogle", {{"name", account.displayName}}));
        panel->SendImageToDownload(account.imageUrl);
        panel->ActiveSuccesfullyPanel();
    } else {
        engine::LogError("Google sign-in: the scene has no user panel to greet the student");
    }
    if (RegistrationAuthUIHandler* screen = StartScreen("Google")) screen->HideSignInPanels();
    Finish(account, std::move(user));
}

void GoogleAuthenticationHandler::Finish(const GoogleSignInUser& account, UserPtr user) {
    DataSystem::SetCurrentPlayerAndSave(user);
    SetPromptPressable(false);
    onLogin.Invoke();
    SignInToCloud(account.idToken);
}

} // namespace halden
