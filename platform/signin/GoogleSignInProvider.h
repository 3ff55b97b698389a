#pragma once
// GoogleSignInProvider: the device's Google account sign-in.
//
// On this desktop device the Google account is reached through the same native-app flow as
// every provider (OidcClient: system browser, loopback redirect, PKCE, ID-token checks), with
// the Google settings of IdentityProviderSettings. The account it returns carries the
// identity token that AuthService::SignInWithGoogleIdToken accepts.
//
//   SignIn()          interactive: the browser opens on Google's account chooser
//   SignInSilently()  no interaction: succeeds only while a session of this app run is
//                     remembered and its identity token is still valid (minus the clock skew);
//                     otherwise fails with AuthErrorCode::SignInRequired
//   SignInGames()     the interactive flow again: this device has no separate games service.
//                     It follows the configuration of useGameSignIn / requestIdToken; with no
//                     identity token requested the account's idToken is left empty
//   SignOut()         forgets the remembered session (the browser's own Google session stays)
//   Disconnect()      forgets it and asks Google to revoke this app's access
//
// The remembered session lives in memory only, never on disk. Refresh tokens are not kept.
// Failures are AuthError texts (status name = AuthError::StatusName()); a cancelled chooser is
// AuthErrorCode::Cancelled. Main thread only; continuations run on the main thread.

#include "engine/core/Future.h"
#include "platform/signin/IdentityProviderSettings.h"
#include "platform/signin/OidcClient.h"
#include "platform/signin/SystemBrowser.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct GoogleSignInConfiguration {
    // NOTE: AuthService::SignInWithGoogleIdToken accepts tokens for the client id of the Google
    // settings only; a different id here gives tokens that the service refuses.
    std::string webClientId; // empty: the client id of the Google settings
    bool requestEmail = true;
    bool requestProfile = true; // name and picture
    bool requestIdToken = true;
    bool useGameSignIn = false;
};

struct GoogleSignInUser {
    std::string email;
    std::string userId; // Google's id of the account (the token's "sub")
    std::string displayName;
    std::string imageUrl; // the "picture" claim
    std::string idToken;  // empty unless requested
};

struct GoogleSignInProviderOptions {
    IdentityProviderSettings settings; // its google member is used
    std::shared_ptr<SystemBrowser> browser; // null: the desktop's browser
    WallClock now;                          // null: the system clock
};

class GoogleSignInProvider {
public:
    explicit GoogleSignInProvider(GoogleSignInProviderOptions options = {});
    ~GoogleSignInProvider();

    void SetConfiguration(GoogleSignInConfiguration configuration);
    const GoogleSignInConfiguration& Configuration() const { return configuration_; }

    engine::Future<GoogleSignInUser> SignIn();
    engine::Future<GoogleSignInUser> SignInSilently();
    engine::Future<GoogleSignInUser> SignInGames();
    void SignOut();
    engine::Future<void> Disconnect();

private:
    struct Session {
        GoogleSignInUser user;
        std::string idToken; // kept even when not handed out, to know the session's expiry
        std::string accessToken;
        std::chrono::system_clock::time_point expiresAt;
    };
    struct State {
        std::optional<Session> session;
    };

    engine::Future<GoogleSignInUser> Interactive();
    OidcClient& Client();
    GoogleSignInUser Hand(const Session& session) const;
    std::chrono::system_clock::time_point Now() const;

    GoogleSignInProviderOptions options_;
    GoogleSignInConfiguration configuration_;
    std::shared_ptr<State> state_;
    std::unique_ptr<OidcClient> client_; // rebuilt when the client id changes
};

} // namespace platform
