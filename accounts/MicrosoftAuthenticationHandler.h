#pragma once
// MicrosoftAuthenticationHandler: the "sign in with Microsoft" form. The cloud sign-in service
// signs the student in with the Microsoft provider through the system browser (OidcClient:
// loopback redirect, PKCE, state, nonce and ID-token checks, the tenant named in the token);
// the student's record is found by an id built from the account's e-mail address and the
// service's user id, or created; the student becomes current.
//
//   SigninMicrosoft()
//       providerData rebuilt ("microsoft.com", scope "user.read", tenant "common",
//       prompt "login": any work, school or personal account, always asking for credentials);
//       collected values cleared
//   the service answered (main thread)
//       cancelled  error line "SignInWithProviderAsync was canceled."; stop
//       failed     error line "SignInWithProviderAsync encountered an error: <text>"; stop
//       else       sucess; e-mail of the latest provider entry, service user id, name
//   look the id up; a failed read stops here (nothing is written)
//       found: signed-in panel, sign-in panels hidden
//       new:   record inserted (no picture), the plain name on the user panel, success panel,
//              sign-in panels hidden, onLogin, button not pressable
//       both:  the student becomes current
//
// Unlike the Google form, a student who already had a record gets no onLogin and keeps the
// button pressable.
//
// The sign-in runs in a task that lives as long as the component, not as long as it is shown:
// the form hides its own panel while it finishes. Starting a sign-in while one runs replaces it.
// Before the cloud service is ready (DataSystem::CheckDependencies) a sign-in only writes an
// error line.

#include "accounts/BaseAuthenticationHandler.h"
#include "engine/core/Task.h"
#include "platform/signin/AuthService.h"

#include <string>

namespace halden {

class MicrosoftAuthenticationHandler : public BaseAuthenticationHandler {
public:
    MicrosoftAuthenticationHandler() = default;
    // A copy has the authored values, not the sign-in that may be running.
    MicrosoftAuthenticationHandler(const MicrosoftAuthenticationHandler& o) : BaseAuthenticationHandler(o) {}
    const char* TypeName() const override { return "MicrosoftAuthenticationHandler"; }

    // True when the app's settings give Microsoft a client id; the scene offers the form only then.
    static bool IsConfigured();

    // Attached to buttonPrompt when the component first runs.
    void BtnSignInMicrosoft();
    void AutoClick() override;
    // Starts the sign-in (see the table above).
    void SigninMicrosoft();
    // Signs the student out of the cloud sign-in service.
    void LogOut();

    // What the latest sign-in asked for and collected (cleared when one starts).
    const platform::ProviderRequest& providerData() const { return providerData_; }
    const std::string& emailUser() const { return emailUser_; }
    const std::string& idMicrosoftUser() const { return idMicrosoftUser_; }
    const std::string& nameUser() const { return nameUser_; }
    bool sucess() const { return sucess_; }

protected:
    void Start() override;

private:
    engine::Task SignInFlow(platform::AuthService* service);

    platform::ProviderRequest providerData_;
    std::string emailUser_;
    std::string idMicrosoftUser_;
    std::string nameUser_;
    bool sucess_ = false;
    engine::TaskHandle flow_;
};

} // namespace halden
