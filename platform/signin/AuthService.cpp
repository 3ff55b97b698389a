/*
 * Signs users in through one OidcClient per provider and remembers the last one who succeeded.
 * Each sign-in makes a promise, starts the client's work and returns the future; the continuation
 * turns the validated claims into an AuthUser, stores it in the shared State and fulfils the
 * promise. Continuations hold the State weakly, so one that runs after the service is destroyed
 * reports Cancelled and touches no member. Failure texts from the client are passed on unchanged,
 * which keeps the code that AuthError::FromText reads.
 */
#include "platform/signin/AuthService.h"

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/http/CurlLibrary.h"
#include "platform/signin/AuthError.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cassert>

namespace platform {

using engine::Result;

// Held apart from the service so that a continuation can find out through a weak pointer whether
// the service still exists.
struct AuthService::State {
    std::optional<AuthUser> currentUser;
};

namespace {

std::unique_ptr<AuthService>& InstanceSlot() {
    static std::unique_ptr<AuthService> instance;
    return instance;
}

// Leaves idToken empty; SignInWithProvider adds it to the user it hands out.
AuthUser UserFromClaims(const std::string& providerId, const IdTokenClaims& claims) {
    // Microsoft sends "email" only when the account has one on file; its sign-in name is
    // usually the address itself.
    std::string email = claims.email;
    // The '@' test keeps a sign-in name that is not an address out of the email field, which then
    // stays empty.
    if (email.empty() && claims.preferredUsername.find('@') != std::string::npos) email = claims.preferredUsername;
    AuthUser user;
    user.userId = AuthService::DeriveUserId(providerId, claims.subject);
    user.displayName = claims.name;
    user.email = email;
    user.photoUrl = claims.picture;
    user.providerData.push_back(ProviderUserInfo{providerId, claims.subject, email, claims.name, claims.picture});
    return user;
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

AuthService::AuthService(AuthServiceOptions options)
    : options_(std::move(options)), state_(std::make_shared<State>()) {
    // Filled in once here, so that all clients made by ClientFor share the same browser object.
    if (!options_.browser) options_.browser = std::make_shared<SystemBrowser>();
}

AuthService::~AuthService() = default;

// Creates the client at the first use of a provider and keeps it under its providerId. The
// reference stays valid while the service lives, since entries are never removed or replaced.
OidcClient& AuthService::ClientFor(const IdentityProviderConfig& provider) {
    auto& client = clients_[provider.providerId];
    if (!client) {
        auto clientOptions = OidcClientOptions::From(options_.settings, options_.browser);
        clientOptions.now = options_.now;
        client = std::make_unique<OidcClient>(provider, std::move(clientOptions));
    }
    return *client;
}

// Reports the first problem found, in this order: libcurl and its TLS support, random numbers,
// then the settings of each configured provider. The result is always a status, never a failed
// future, even if the background task fails.
engine::Future<DependencyStatus> AuthService::CheckAndFixDependenciesAsync() {
    // libcurl (and the TLS and other libraries under it) is loaded on the background thread the
    // first time: loading it would hold up a frame. The rest are quick look-ups, on the main thread
    // when the answer arrives.
    auto answer = [](engine::Promise<DependencyStatus>& promise, DependencyStatus status, const std::string& why) {
        if (status != DependencyStatus::Available)
            engine::LogWarning("The sign-in service is not ready (" + std::string(DependencyStatusName(status)) + "): " + why);
        promise.SetValue(status);
    };
    auto promise = std::make_shared<engine::Promise<DependencyStatus>>();
    auto future = promise->GetFuture();
    // The task answers with the reason libcurl cannot be used; an empty text means it can.
    engine::Background::Run([]() -> std::string {
        if (!Curl().Ok()) return Curl().Error();
        const curl_version_info_data* curl = Curl().version_info(CURLVERSION_NOW);
        if (!curl || !(curl->features & CURL_VERSION_SSL)) return "libcurl has no TLS support";
        // Captures a copy of the settings and not the service, so the check can finish after the
        // service is gone.
        return {};
    }).ThenDetached([promise, answer, settings = options_.settings](const Result<std::string>& curl) {
        // The first test covers a background task that failed, the second one that ran and found a
        // problem; the reason comes from whichever applies.
        if (!curl || !curl.Value().empty())
            return answer(*promise, DependencyStatus::UnavailableMissing, curl ? curl.Value() : curl.ErrorText());
        if (RAND_status() != 1) return answer(*promise, DependencyStatus::UnavailableOther, "no random numbers available");
        for (const auto* provider : {&settings.google, &settings.microsoft}) {
            if (!provider->IsConfigured()) continue; // an unconfigured provider is simply not offered
            if (auto valid = provider->Validate(); !valid)
                return answer(*promise, DependencyStatus::UnavailableInvalid, valid.ErrorText());
        }
        answer(*promise, DependencyStatus::Available, {});
    });
    return future;
}

engine::Future<AuthUser> AuthService::SignInWithGoogleIdToken(const std::string& idToken) {
    const IdentityProviderConfig& google = options_.settings.google;
    auto promise = std::make_shared<engine::Promise<AuthUser>>();
    auto future = promise->GetFuture();
    // The provider id is copied into the continuation, because the settings it comes from belong
    // to the service and may be gone by then.
    ClientFor(google).VerifyIdToken(idToken).ThenDetached(
        [weak = std::weak_ptr<State>(state_), promise, providerId = google.providerId](const Result<IdTokenClaims>& r) {
            auto state = weak.lock();
            if (!state) promise->SetError(AuthErrorText(AuthErrorCode::Cancelled, "the sign-in service was closed"));
            else if (!r) promise->SetError(r.ErrorText());
            else promise->SetValue(*(state->currentUser = UserFromClaims(providerId, r.Value())));
        });
    return future;
}

engine::Future<AuthUser> AuthService::SignInWithProvider(const ProviderRequest& request) {
    const IdentityProviderConfig* provider = options_.settings.Find(request.providerId);
    if (!provider) {
        // Logged here because no OidcClient takes part in this failure, so nothing underneath
        // would log it.
        std::string text = AuthErrorText(AuthErrorCode::NotConfigured, "no identity provider is named " + request.providerId);
        engine::LogWarning("Sign-in failed: " + text);
        return engine::Future<AuthUser>::FromResult(Result<AuthUser>::Failure(text));
    }
    auto promise = std::make_shared<engine::Promise<AuthUser>>();
    auto future = promise->GetFuture();
    ClientFor(*provider)
        .SignIn(OidcRequest{.scopes = request.scopes, .parameters = request.customParameters})
        .ThenDetached([weak = std::weak_ptr<State>(state_), promise, providerId = provider->providerId](const Result<OidcTokens>& r) {
            auto state = weak.lock();
            if (!state) promise->SetError(AuthErrorText(AuthErrorCode::Cancelled, "the sign-in service was closed"));
            else if (!r) promise->SetError(r.ErrorText());
            else {
                AuthUser user = UserFromClaims(providerId, r.Value().claims);
                // Stored before the token is added, so CurrentUser() never carries the ID token;
                // only the user delivered through the future does. Swapping these two steps would
                // keep the secret in memory until sign-out.
                state->currentUser = user;
                user.idToken = r.Value().idToken;
                promise->SetValue(std::move(user));
            }
        });
    return future;
}

const std::optional<AuthUser>& AuthService::CurrentUser() const {
    return state_->currentUser;
}

void AuthService::SignOut() {
    // Logs only if somebody was signed in, so repeated calls stay quiet.
    if (state_->currentUser) engine::Log("Signed out of the sign-in service");
    state_->currentUser.reset();
}

// The result is the key by which an account is recognised, so any change to the input, the hash or
// the length gives every existing account a new id.
std::string AuthService::DeriveUserId(std::string_view providerId, std::string_view subject) {
    std::string input;
    // The line break keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
    // hash the same input.
    input.append(providerId).append(1, '\n').append(subject);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    // The 32-byte digest encodes to 43 characters without padding. The first 28 hold 6 bits each,
    // so 168 of the 256 bits remain in the id.
    return JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(digest, sizeof digest)).substr(0, 28);
}

AuthService& AuthService::Instance() {
    assert(InstanceSlot() && "AuthService::SetInstance was not called at start-up");
    return *InstanceSlot();
}

bool AuthService::HasInstance() {
    return InstanceSlot() != nullptr;
}

// Destroys the previous service, if any. A sign-in of that service whose continuation runs
// afterwards finds its State gone and ends as Cancelled.
void AuthService::SetInstance(std::unique_ptr<AuthService> service) {
    InstanceSlot() = std::move(service);
}

} // namespace platform
