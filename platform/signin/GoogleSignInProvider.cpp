/*
 * Signs in to Google through an OidcClient and remembers the resulting session, with its tokens
 * and expiry time, in state_. SignIn and SignInGames both run the browser flow in Interactive,
 * while SignInSilently answers at once from the remembered session. What a caller receives passes
 * through Hand, which applies the current configuration to the session. SignOut forgets the
 * session; Disconnect also cancels the client's work and revokes the access token.
 */
#include "platform/signin/GoogleSignInProvider.h"

#include "engine/core/Log.h"
#include "platform/signin/AuthError.h"

namespace platform {

using engine::Result;

GoogleSignInProvider::GoogleSignInProvider(GoogleSignInProviderOptions options)
    : options_(std::move(options)), state_(std::make_shared<State>()) {
    if (!options_.browser) options_.browser = std::make_shared<SystemBrowser>();
}

GoogleSignInProvider::~GoogleSignInProvider() = default;

// Takes effect without a new sign-in: Client() compares the configuration at its next call, and
// Hand reads it each time.
void GoogleSignInProvider::SetConfiguration(GoogleSignInConfiguration configuration) {
    configuration_ = std::move(configuration);
}

std::chrono::system_clock::time_point GoogleSignInProvider::Now() const {
    return options_.now ? options_.now() : std::chrono::system_clock::now();
}

// Builds the provider settings afresh from the configuration and replaces the client when the
// client id or the scopes differ. With email requested and profile not, the scopes are openid and
// email. They are added in a fixed order, so an unchanged configuration compares equal and keeps
// its client. A replacement destroys the old client, so the returned reference must not be kept
// across calls.
OidcClient& GoogleSignInProvider::Client() {
    IdentityProviderConfig google = options_.settings.google;
    // An empty webClientId leaves the client id from the settings in place.
    if (!configuration_.webClientId.empty()) google.clientId = configuration_.webClientId;
    google.defaultScopes = {"openid"};
    if (configuration_.requestEmail) google.defaultScopes.push_back("email");
    if (configuration_.requestProfile) google.defaultScopes.push_back("profile");
    if (!client_ || client_->Provider().clientId != google.clientId ||
        client_->Provider().defaultScopes != google.defaultScopes) {
        auto clientOptions = OidcClientOptions::From(options_.settings, options_.browser);
        clientOptions.now = options_.now;
        client_ = std::make_unique<OidcClient>(std::move(google), std::move(clientOptions));
    }
    return *client_;
}

// Works on a copy, so the session keeps its email and token and can serve a later configuration
// that asks for them.
GoogleSignInUser GoogleSignInProvider::Hand(const Session& session) const {
    GoogleSignInUser user = session.user;
    if (configuration_.requestIdToken) user.idToken = session.idToken;
    if (!configuration_.requestEmail) user.email.clear();
    return user;
}

engine::Future<GoogleSignInUser> GoogleSignInProvider::Interactive() {
    auto promise = std::make_shared<engine::Promise<GoogleSignInUser>>();
    auto future = promise->GetFuture();
    Client().SignIn().ThenDetached([this, weak = std::weak_ptr<State>(state_), promise](const Result<OidcTokens>& r) {
        auto state = weak.lock();
        if (!state) {
            promise->SetError(AuthErrorText(AuthErrorCode::Cancelled, "the Google sign-in was closed"));
            return;
        }
        if (!r) {
            promise->SetError(r.ErrorText());
            return;
        }
        const OidcTokens& tokens = r.Value();
        Session session;
        session.user = GoogleSignInUser{tokens.claims.email, tokens.claims.subject, tokens.claims.name,
                                        tokens.claims.picture, {}};
        // Kept beside the user and not inside it, so that Hand decides at each hand-out whether
        // the token goes along.
        session.idToken = tokens.idToken;
        session.accessToken = tokens.accessToken;
        session.expiresAt = tokens.claims.expiresAt;
        state->session = std::move(session);
        // `this` is alive: the state is owned by it and was just locked on the main thread.
        promise->SetValue(Hand(*state->session));
    });
    return future;
}

engine::Future<GoogleSignInUser> GoogleSignInProvider::SignIn() {
    return Interactive();
}

engine::Future<GoogleSignInUser> GoogleSignInProvider::SignInGames() {
    // There is no games service on this device: the account comes from the same flow, and the
    // configuration decides what it carries.
    return Interactive();
}

// Never opens the browser or refreshes a token: the future it returns is already complete.
engine::Future<GoogleSignInUser> GoogleSignInProvider::SignInSilently() {
    const auto& session = state_->session;
    // The skew is added to the present time, so a session ends early by that much. With a skew of
    // 60 seconds, a token that expires at 12:00:00 is no longer handed out from 11:59:00 on.
    if (session && Now() + options_.settings.clockSkew < session->expiresAt)
        return engine::Future<GoogleSignInUser>::FromResult(Hand(*session));
    if (session) state_->session.reset(); // expired: a stale token must not be handed out
    return engine::Future<GoogleSignInUser>::FromResult(Result<GoogleSignInUser>::Failure(
        AuthErrorText(AuthErrorCode::SignInRequired, "no Google session is remembered on this device")));
}

// Only forgets the session on this device; the access token is not revoked, which is what
// Disconnect does.
void GoogleSignInProvider::SignOut() {
    if (state_->session) engine::Log("Signed out of the Google account");
    state_->session.reset();
}

engine::Future<void> GoogleSignInProvider::Disconnect() {
    // Copied before the reset below, which destroys the session that holds it.
    std::string token = state_->session ? state_->session->accessToken : std::string();
    state_->session.reset();
    if (client_) client_->Cancel();
    // With no session or no access token there is nothing to revoke, and that counts as success.
    if (token.empty()) return engine::Future<void>::FromResult(Result<void>::Success());
    // Client() and not client_, since there may be no client yet or the configuration may have
    // changed since the last call. The session is already forgotten here, so a failed revocation
    // does not bring it back.
    return Client().RevokeToken(std::move(token));
}

} // namespace platform
