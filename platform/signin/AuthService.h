#pragma once
// AuthService: the sign-in service the app's accounts code talks to.
//
// It knows who is signed in on this device and signs students in with their Google or
// Microsoft accounts. Because the app's cloud database is embedded in the device, the service
// itself is local: a provider account is recognised by its validated ID token, and the
// service's user id for it is derived from the provider and the token's subject ("sub"), so
// the same account gets the same id on every sign-in and on every device.
//
//   CheckAndFixDependenciesAsync()   the prerequisites of signing in (secure web requests,
//                                    random numbers, valid provider settings) → a status
//   SignInWithGoogleIdToken(token)   a Google identity token from the device's Google
//                                    provider (GoogleSignInProvider), checked against Google's
//                                    keys and our client id → the signed-in user
//   SignInWithProvider(request)      an interactive sign-in through the system browser
//                                    (OidcClient) with the named provider → the signed-in user
//   CurrentUser(), SignOut()
//
// Errors are AuthError texts (AuthError.h): a cancelled sign-in reads back as
// AuthErrorCode::Cancelled, an unconfigured or unknown provider as NotConfigured. Outcomes are
// logged once by the OidcClient underneath. Everything here is called on the main thread, and
// every Future's continuations run there.

#include "engine/core/Future.h"
#include "platform/signin/IdentityProviderSettings.h"
#include "platform/signin/OidcClient.h"
#include "platform/signin/SystemBrowser.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableMissing, // a library feature the sign-in needs is missing (TLS in libcurl)
    UnavailableInvalid, // a configured provider's settings are unusable
    UnavailableOther,   // the device cannot do its part (no random numbers)
};

// "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);

// One account the user signed in with.
struct ProviderUserInfo {
    std::string providerId; // "google.com", "microsoft.com"
    std::string uid;        // the provider's id of the account (the token's "sub")
    std::string email;
    std::string displayName;
    std::string photoUrl;
};

struct AuthUser {
    std::string userId; // the service's id: stable for one provider account
    std::string displayName;
    std::string email;
    std::string photoUrl;
    std::vector<ProviderUserInfo> providerData; // the accounts used, the latest last
    // The provider's ID token of this sign-in (a provider sign-in only): what the Halden cloud
    // service checks itself before it signs the student in. A secret: never logged.
    std::string idToken;
};

struct ProviderRequest {
    std::string providerId;                              // "microsoft.com"
    std::vector<std::string> scopes;                     // {"user.read"}
    std::map<std::string, std::string> customParameters; // {{"tenant","common"},{"prompt","login"}}
};

struct AuthServiceOptions {
    IdentityProviderSettings settings;
    std::shared_ptr<SystemBrowser> browser; // null: the desktop's browser
    WallClock now;                          // null: the system clock
};

class AuthService {
public:
    explicit AuthService(AuthServiceOptions options = {});
    ~AuthService();
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;

    engine::Future<DependencyStatus> CheckAndFixDependenciesAsync();
    engine::Future<AuthUser> SignInWithGoogleIdToken(const std::string& idToken);
    engine::Future<AuthUser> SignInWithProvider(const ProviderRequest& request);

    // The signed-in user, if any. Not retained across app runs.
    const std::optional<AuthUser>& CurrentUser() const;
    void SignOut();

    // The service's user id for an account: base64url of SHA-256 over provider id and subject,
    // cut to 28 characters (letters, digits, '-' and '_': safe as a database key).
    static std::string DeriveUserId(std::string_view providerId, std::string_view subject);

    // The app's instance, set at start-up. Instance() asserts that one was set.
    static AuthService& Instance();
    static bool HasInstance();
    static void SetInstance(std::unique_ptr<AuthService> service);

private:
    struct State;
    OidcClient& ClientFor(const IdentityProviderConfig& provider);

    AuthServiceOptions options_;
    std::shared_ptr<State> state_; // shared with pending continuations, which check it still lives
    std::map<std::string, std::unique_ptr<OidcClient>> clients_;
};

} // namespace platform
