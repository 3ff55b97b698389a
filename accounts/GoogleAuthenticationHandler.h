#pragma once
// GoogleAuthenticationHandler: the "sign in with Google" form. The device's Google provider
// (platform::GoogleSignInProvider: browser, loopback redirect, PKCE, state, nonce and ID-token
// checks) gives the account; the student's record is found by an id built from the account's
// e-mail address and Google id, or created; the student becomes current; then the cloud
// sign-in service is signed in with the account's identity token, which it checks again.
//
//   OnSignIn / OnSignInSilently / OnGamesSignIn
//       log the call, configure the provider, start its sign-in
//   OnAuthenticationFinished (main thread, after the provider answered)
//       failed     "Got Error: <status> <message>" (or "Got Unexpected Exception?!?<text>"); stop
//       cancelled  "Canceled"; stop
//       else       look the id up; a failed read stops here (nothing is written)
//                  found: signed-in panel, sign-in panels hidden
//                  new:   record inserted, "Welcome: <name>!", picture download, success panel,
//                         sign-in panels hidden
//                  both:  current student, button not pressable, onLogin, cloud sign-in
//   cloud sign-in answered
//       "Sign In Successful." or "\nError code = <code> Message = <message>"
//
// The sign-in runs in tasks that live as long as the component, not as long as it is shown:
// the form hides its own panel while it finishes. The cloud sign-in's answer is logged even
// after the scene is gone. Starting a sign-in while one runs replaces it.
//
// The sign-ins need the cloud service to be ready (DataSystem::CheckDependencies); before
// that they only write an error line.

#include "accounts/BaseAuthenticationHandler.h"
#include "engine/core/Future.h"
#include "engine/core/Result.h"
#include "engine/core/Task.h"
#include "platform/signin/GoogleSignInProvider.h"

#include <memory>
#include <string>

namespace halden {

class GoogleAuthenticationHandler : public BaseAuthenticationHandler {
public:
    GoogleAuthenticationHandler() = default;
    // A copy has the authored values, not the sign-in that may be running.
    GoogleAuthenticationHandler(const GoogleAuthenticationHandler& o)
        : BaseAuthenticationHandler(o), webClientId(o.webClientId), configuration(o.configuration) {}
    const char* TypeName() const override { return "GoogleAuthenticationHandler"; }

    // The web client id of the app's Google project. Empty (the usual case): the client id of
    // the Google sign-in settings, the only one whose tokens the cloud sign-in service accepts.
    std::string webClientId;
    // Built when the component is created: webClientId, e-mail address and identity token
    // requested. Each sign-in sets its games and identity-token switches before it starts.
    platform::GoogleSignInConfiguration configuration;

    // True when the app's settings give Google a client id; the scene offers the form only then.
    static bool IsConfigured();

    // The device's Google provider, shared by every form of the app run. By default it is
    // built, on first use, from the app's settings; SetProvider(nullptr) goes back to that.
    static std::shared_ptr<platform::GoogleSignInProvider> Provider();
    static void SetProvider(std::shared_ptr<platform::GoogleSignInProvider> provider);

    // Attached to buttonPrompt when the component is created.
    void BtnSignin();
    void AutoClick() override;

    void OnSignIn();
    void OnSignInSilently();
    void OnGamesSignIn();
    void SignOutFromGoogle();
    void OnDisconnect();

    // Handles the provider's answer (see the table above). Main thread.
    void OnAuthenticationFinished(const engine::Result<platform::GoogleSignInUser>& outcome);

protected:
    void Awake() override;

private:
    enum class Mode { Interactive, Silent, Games };
    void Begin(Mode mode);
    engine::Task AwaitProvider(std::shared_ptr<platform::GoogleSignInProvider> provider,
                               engine::Future<platform::GoogleSignInUser> answer);
    engine::Task CompleteSignIn(platform::GoogleSignInUser account);
    void GreetNew(const platform::GoogleSignInUser& account, std::shared_ptr<GameUser> user);
    void Finish(const platform::GoogleSignInUser& account, std::shared_ptr<GameUser> user);

    engine::TaskHandle flow_;
};

} // namespace halden
