#pragma once
// OidcClient: signs a student in with an OpenID Connect provider, the way a native app must.
//
//   main thread                     worker thread
//   -----------                     -------------
//   SignIn(): loopback listener on 127.0.0.1:<random>/callback; PKCE verifier, state and nonce
//   (32 random bytes each); the provider's authorization page opened in the system browser
//                                   waits for the browser's redirect (or the time limit, or
//                                   Cancel()); checks the state; exchanges the code and the
//                                   PKCE verifier at the token endpoint; fetches the provider's
//                                   key set and verifies the ID token (JwtVerifier)
//   the Future's continuations run here, at the next MainThread::Drain()
//
// Outcomes are AuthError texts (see AuthError.h): an "access_denied" redirect or Cancel() is
// AuthErrorCode::Cancelled; no redirect within the time limit (the student closed the browser,
// or never finished) is TimedOut, a failure; a provider without a client id is NotConfigured.
//
// Each outcome is logged once, on the main thread, by this class. Codes, tokens, the state,
// the nonce, the verifier and the client secret are never logged.
//
// Starting a sign-in while one runs cancels the earlier one. Destroying the client cancels
// what runs and waits for its worker (which stops promptly: waits and transfers watch a flag).

#include "engine/core/Future.h"
#include "platform/signin/IdentityProviderSettings.h"
#include "platform/signin/JwtVerifier.h"
#include "platform/signin/SystemBrowser.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct OidcRequest {
    // Added to the provider's default scopes ("openid email profile").
    std::vector<std::string> scopes;
    // Extra authorization parameters ("prompt" = "login"). "tenant" selects the tenant of an
    // endpoint written with "{tenant}" and is not sent as such. The parameters this client
    // sets itself (client_id, redirect_uri, state, nonce, PKCE, scope, response_type) cannot
    // be given here.
    std::map<std::string, std::string> parameters;
};

struct OidcTokens {
    std::string idToken;
    std::string accessToken;
    std::string refreshToken; // only when the provider gave one
    std::chrono::system_clock::time_point accessTokenExpiresAt;
    IdTokenClaims claims; // of the verified ID token
};

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct OidcClientOptions {
    std::shared_ptr<SystemBrowser> browser; // null: the desktop's browser
    std::chrono::milliseconds signInTimeout{std::chrono::minutes(5)};
    std::chrono::milliseconds httpTimeout{std::chrono::seconds(30)};
    std::chrono::seconds clockSkew{120};
    WallClock now; // null: the system clock

    // The timeouts and clock skew of `settings`, with the given browser.
    static OidcClientOptions From(const IdentityProviderSettings& settings, std::shared_ptr<SystemBrowser> browser);
};

class OidcClient {
public:
    OidcClient(IdentityProviderConfig provider, OidcClientOptions options = {});
    ~OidcClient();
    OidcClient(const OidcClient&) = delete;
    OidcClient& operator=(const OidcClient&) = delete;

    const IdentityProviderConfig& Provider() const { return provider_; }

    // The interactive sign-in (see the table above). Main thread.
    engine::Future<OidcTokens> SignIn(OidcRequest request = {});

    // Ends the running sign-in with Cancelled. Main thread; harmless when none runs.
    void Cancel();

    // Checks an ID token obtained elsewhere (the Google provider of the device) against this
    // provider's keys, issuer and our client id; `nonce` is checked when not empty. Main thread;
    // the work runs on a worker.
    engine::Future<IdTokenClaims> VerifyIdToken(std::string idToken, std::string nonce = {});

    // Revokes an access or refresh token at the provider's revocation endpoint. Main thread.
    engine::Future<void> RevokeToken(std::string token);

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done;
    };
    struct Flow;

    // Runs `work` on a new worker; `work` receives the job's cancel flag.
    void Launch(std::shared_ptr<std::atomic<bool>> cancel, std::function<void(const std::atomic<bool>&)> work);
    void ReapFinishedJobs();
    WallClock Now() const;

    IdentityProviderConfig provider_;
    OidcClientOptions options_;
    std::vector<Job> jobs_;
    std::shared_ptr<Flow> currentFlow_;
};

} // namespace platform
