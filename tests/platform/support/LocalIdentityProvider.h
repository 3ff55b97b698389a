#pragma once
// LocalIdentityProvider: an OpenID Connect provider on 127.0.0.1 for the sign-in tests.
//
// It serves, on a free port:
//   GET  /<tenant>/authorize   checks the request (client id, loopback redirect, S256 PKCE
//                              challenge, state, nonce) and, as the behaviour says, redirects
//                              straight back with a code and the state, with
//                              error=access_denied, with a forged state, or never answers
//   POST /<tenant>/token       exchanges a code once: checks the client id (and secret when it
//                              has one), the redirect address and the PKCE verifier against
//                              the challenge, then signs an ID token (RS256)
//   GET  /<tenant>/keys        the key set (JWKS) with its RSA key, made at start-up
//   POST /revoke               records the revoked token
// <tenant> is "google" for a single-tenant provider and the requested tenant for a
// multi-tenant one (whose tokens carry "tid" and an issuer naming it).
//
// The behaviour also spoils the ID token on demand (foreign key, audience, issuer, expiry,
// nonce) so that tests can check that the app refuses it.

#include "platform/signin/IdentityProviderSettings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}
typedef struct evp_pkey_st EVP_PKEY;

namespace testsupport {

struct IdentityAccount {
    std::string subject = "108234567890123456789";
    std::string email = "lucia.gomez@halden.edu.co";
    std::string name = "Lucía Gómez";
    std::string picture = "https://pictures.example/lucia.png";
};

struct IdentityProviderBehaviour {
    enum class Answer { Redirect, AccessDenied, ForgedState, Never };
    Answer answer = Answer::Redirect;
    // Spoiling the ID token:
    bool signWithForeignKey = false;
    std::string audience;                    // empty: the client id
    std::string issuer;                      // empty: this provider's issuer
    std::chrono::seconds lifetime{3600};     // negative: already expired
    std::string nonce;                       // empty: the nonce of the authorization request
};

struct LocalIdentityProviderOptions {
    std::string clientId = "halden-test-client";
    std::string clientSecret; // when set, the token endpoint requires it
    bool multiTenant = false;
    std::string tenantId = "7a1c2e4d-0000-4000-8000-00000000cafe"; // "tid" of a multi-tenant token
    // When both are set the provider speaks https with this certificate (of an authority the
    // system does not know); otherwise plain http.
    std::string certificateFile;
    std::string keyFile;
};

struct MintOptions {
    std::string alg = "RS256";
    std::optional<std::string> kid; // nullopt: the provider's key id; "" leaves it out
    bool foreignKey = false;
};

class LocalIdentityProvider {
public:
    explicit LocalIdentityProvider(LocalIdentityProviderOptions options = {});
    ~LocalIdentityProvider();
    LocalIdentityProvider(const LocalIdentityProvider&) = delete;
    LocalIdentityProvider& operator=(const LocalIdentityProvider&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const;
    const LocalIdentityProviderOptions& Options() const { return options_; }
    bool Tls() const { return !options_.certificateFile.empty() && !options_.keyFile.empty(); }

    // A provider configuration pointing here, with this provider's client id and secret.
    platform::IdentityProviderConfig ConfigFor(const std::string& providerId) const;
    // The "iss" this provider writes.
    std::string Issuer() const;

    void SetBehaviour(IdentityProviderBehaviour behaviour);
    void SetAccount(IdentityAccount account);

    // A signed token with exactly these claims (tests of the verifier).
    std::string Mint(const nlohmann::json& claims, const MintOptions& mint = {}) const;
    // The claims this provider would put in an ID token now, for the given nonce.
    nlohmann::json StandardClaims(const std::string& nonce) const;
    std::string KeySetJson() const;

    // What the provider saw and issued.
    std::map<std::string, std::string> LastAuthorizeQuery() const;
    std::string LastTenant() const;
    int TokenExchanges() const; // successful ones
    std::vector<std::string> IssuedSecrets() const; // codes, access tokens and ID tokens
    std::vector<std::string> RevokedTokens() const;
    std::string LastTokenError() const;

private:
    struct PendingCode {
        std::string challenge;
        std::string redirectUri;
        std::string nonce;
        std::string tenant;
        bool used = false;
    };
    void Routes();

    LocalIdentityProviderOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    EVP_PKEY* key_ = nullptr;
    EVP_PKEY* foreignKey_ = nullptr;

    mutable std::mutex mutex_;
    IdentityProviderBehaviour behaviour_;
    IdentityAccount account_;
    std::map<std::string, PendingCode> codes_;
    std::map<std::string, std::string> lastAuthorize_;
    std::string lastTenant_;
    int exchanges_ = 0;
    std::vector<std::string> issued_;
    std::vector<std::string> revoked_;
    std::string lastTokenError_;
};

} // namespace testsupport
