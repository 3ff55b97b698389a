/*
 * Runs a small HTTP or HTTPS server on loopback that plays the provider's side of an OpenID
 * Connect code sign-in. The constructor makes an RSA key, installs the handlers, binds a port and
 * starts the serving thread. The authorize handler stores a code with its challenge, redirect
 * address, nonce and tenant, and the token handler redeems it for an ID token built by
 * StandardClaims and signed by Mint. Handlers run on server threads while a test sets behaviour
 * and reads records, so that shared state is guarded by mutex_. The mutex is not recursive: code
 * that holds it must not call StandardClaims, nor Mint with a foreign key.
 */
#include "tests/platform/support/LocalIdentityProvider.h"

#include "platform/signin/JwtVerifier.h"

#include <httplib.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <cassert>

namespace testsupport {

using platform::JwtVerifier;
using Clock = std::chrono::system_clock;

namespace {

// Written both in the key set and, by default, in token headers, so that a verifier can match the
// two.
constexpr const char* kKeyId = "local-key-1";

// The caller owns the key; the destructor frees both keys made here.
EVP_PKEY* MakeRsaKey() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    assert(key && "OpenSSL could not make an RSA key");
    return key;
}

// Encodes an RSA number as a JWK wants it: big-endian bytes without leading zeros, then base64url.
// The usual exponent 65537 is the bytes 01 00 01 and comes out as "AQAB". Starting from a null bn
// makes OpenSSL allocate the number, hence the BN_free.
std::string BigNumberParam(EVP_PKEY* key, const char* name) {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    std::string bytes(size_t(BN_num_bytes(bn)), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(bn);
    return JwtVerifier::Base64UrlEncode(bytes);
}

// SHA-256 with the RSA key's default PKCS#1 v1.5 padding, which is what RS256 means. The first
// EvP_DigestSign call has no buffer and only asks for the size; the second one signs.
std::string Sign(EVP_PKEY* key, const std::string& data) {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t length = 0;
    EVP_DigestSignInit(md, nullptr, EVP_sha256(), nullptr, key);
    EVP_DigestSign(md, nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::string signature(length, '\0');
    EVP_DigestSign(md, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(md);
    // The first call gives an upper bound and the second the real length, so the string is cut to
    // what was written.
    signature.resize(length);
    return signature;
}

// 18 bytes divide evenly by 3, so the random part is 24 base64url characters and needs no padding.
std::string RandomText(std::string_view prefix) {
    unsigned char bytes[18];
    RAND_bytes(bytes, sizeof bytes);
    return std::string(prefix) + JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(bytes, sizeof bytes));
}

// The PKCE transform: a 32-byte digest becomes 43 base64url characters, the length the authorize
// handler demands of a challenge.
std::string S256(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(digest, sizeof digest));
}

std::string WithQuery(const std::string& base, const httplib::Params& params) {
    return base + (base.find('?') == std::string::npos ? "?" : "&") + httplib::detail::params_to_query_str(params);
}

void JsonError(httplib::Response& res, int status, const std::string& error) {
    res.status = status;
    res.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

} // namespace

// options_ is declared before server_ in the class, so it is already filled when Tls() picks the
// kind of server here. The key must exist before the thread starts, since handlers read key_
// without a lock.
LocalIdentityProvider::LocalIdentityProvider(LocalIdentityProviderOptions options)
    : options_(std::move(options)),
      server_(Tls() ? std::make_unique<httplib::SSLServer>(options_.certificateFile.c_str(), options_.keyFile.c_str())
                    : std::make_unique<httplib::Server>()),
      key_(MakeRsaKey()) {
    Routes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    assert(port_ > 0 && "the local identity provider could not bind a port");
    // Bound and listening already: requests queue until the loop below takes them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // NOTE: httplib's stop() does nothing until the loop has marked itself running, so a test
    // that ends at once would leave the loop running and the destructor's join waiting for ever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    assert(server_->is_running() && "the local identity provider did not start");
}

// The order matters: the loop is stopped and joined first, because handlers may still be signing
// with the keys. foreignKey_ stays null unless a token asked for it, and EVP_PKEY_free accepts
// null.
LocalIdentityProvider::~LocalIdentityProvider() {
    server_->stop();
    thread_.join();
    EVP_PKEY_free(key_);
    EVP_PKEY_free(foreignKey_);
}

std::string LocalIdentityProvider::BaseUrl() const {
    return (Tls() ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

// The multi-tenant issuer carries the configured tenant id, not the name used in the request path:
// a sign-in through /common/ still gets an issuer with options_.tenantId.
std::string LocalIdentityProvider::Issuer() const {
    return options_.multiTenant ? BaseUrl() + "/" + options_.tenantId + "/v2.0" : BaseUrl();
}

// The braces in "{tenant}" and "{tenantid}" are literal placeholders. They must be replaced before
// use, as the route patterns accept no braces in the tenant segment.
platform::IdentityProviderConfig LocalIdentityProvider::ConfigFor(const std::string& providerId) const {
    platform::IdentityProviderConfig c;
    c.providerId = providerId;
    std::string tenant = options_.multiTenant ? "{tenant}" : "google";
    c.authorizationEndpoint = BaseUrl() + "/" + tenant + "/authorize";
    c.tokenEndpoint = BaseUrl() + "/" + tenant + "/token";
    c.jwksUri = BaseUrl() + "/" + tenant + "/keys";
    c.revocationEndpoint = BaseUrl() + "/revoke";
    c.issuers = {options_.multiTenant ? BaseUrl() + "/{tenantid}/v2.0" : BaseUrl()};
    c.defaultTenant = options_.multiTenant ? "common" : "";
    c.clientId = options_.clientId;
    c.clientSecret = options_.clientSecret;
    return c;
}

// The answer is read at the authorize request, the token-spoiling fields at the exchange. A change
// made between the two therefore still affects the ID token.
void LocalIdentityProvider::SetBehaviour(IdentityProviderBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = std::move(behaviour);
}

void LocalIdentityProvider::SetAccount(IdentityAccount account) {
    std::lock_guard lock(mutex_);
    account_ = std::move(account);
}

// Builds header.payload.signature. mint.alg changes only the header's label; the signature is made
// with RSA and SHA-256 whatever it says. A foreign key keeps the usual kid unless told otherwise,
// so a verifier finds the published key and the signature then fails against it.
std::string LocalIdentityProvider::Mint(const nlohmann::json& claims, const MintOptions& mint) const {
    nlohmann::json header{{"alg", mint.alg}, {"typ", "JWT"}};
    std::string kid = mint.kid.value_or(kKeyId);
    if (!kid.empty()) header["kid"] = kid;
    std::string signedPart = JwtVerifier::Base64UrlEncode(header.dump()) + "." + JwtVerifier::Base64UrlEncode(claims.dump());
    EVP_PKEY* key = key_;
    if (mint.foreignKey) {
        std::lock_guard lock(mutex_);
        // Made on first use, as RSA generation is slow, and kept for later tokens. The lock stops
        // two threads from each making one.
        if (!foreignKey_) const_cast<LocalIdentityProvider*>(this)->foreignKey_ = MakeRsaKey();
        key = foreignKey_;
    }
    return signedPart + "." + JwtVerifier::Base64UrlEncode(Sign(key, signedPart));
}

// Copies the behaviour and account under the lock, then builds the claims without it. A lifetime
// of -60 gives an exp 60 seconds before iat. Overriding the issuer leaves "tid" as it was.
nlohmann::json LocalIdentityProvider::StandardClaims(const std::string& nonce) const {
    IdentityProviderBehaviour behaviour;
    IdentityAccount account;
    {
        std::lock_guard lock(mutex_);
        behaviour = behaviour_;
        account = account_;
    }
    auto now = std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
    nlohmann::json claims{
        {"iss", behaviour.issuer.empty() ? Issuer() : behaviour.issuer},
        {"aud", behaviour.audience.empty() ? options_.clientId : behaviour.audience},
        {"sub", account.subject},
        {"email", account.email},
        {"email_verified", true},
        {"name", account.name},
        {"picture", account.picture},
        {"iat", now},
        {"exp", now + behaviour.lifetime.count()},
        {"nonce", behaviour.nonce.empty() ? nonce : behaviour.nonce},
    };
    if (options_.multiTenant) claims["tid"] = options_.tenantId;
    return claims;
}

std::string LocalIdentityProvider::KeySetJson() const {
    nlohmann::json jwk{{"kty", "RSA"},
                       {"kid", kKeyId},
                       {"use", "sig"},
                       {"alg", "RS256"},
                       {"n", BigNumberParam(key_, OSSL_PKEY_PARAM_RSA_N)},
                       {"e", BigNumberParam(key_, OSSL_PKEY_PARAM_RSA_E)}};
    // An encryption key of another type sits in the set too, as in real ones.
    nlohmann::json other{{"kty", "EC"}, {"kid", "ec-1"}, {"crv", "P-256"}, {"x", "AAAA"}, {"y", "AAAA"}};
    // The EC entry comes first, so a client that takes the first key instead of matching the kid
    // fails.
    return nlohmann::json{{"keys", {other, jwk}}}.dump();
}

void LocalIdentityProvider::Routes() {
    server_->Get(R"(/([A-Za-z0-9._-]+)/authorize)", [this](const httplib::Request& req, httplib::Response& res) {
        auto param = [&](const char* name) { return req.get_param_value(name); };
        std::string redirectUri = param("redirect_uri");
        // A redirect address that is not ours is never redirected to.
        if (!redirectUri.starts_with("http://127.0.0.1:") || !redirectUri.ends_with("/callback")) {
            res.status = 400;
            res.set_content("redirect_uri refused", "text/plain");
            return;
        }
        // Taken after the redirect check, so a refused address leaves the last recorded query and
        // tenant as they were.
        std::lock_guard lock(mutex_);
        lastAuthorize_.clear();
        // emplace keeps the first value of a repeated parameter.
        for (const auto& [name, value] : req.params) lastAuthorize_.emplace(name, value);
        lastTenant_ = req.matches[1].str();
        std::string state = param("state");
        // Consulted only where a code would be issued; AccessDenied and Never answer without it.
        bool valid = param("response_type") == "code" && param("client_id") == options_.clientId &&
                     param("code_challenge_method") == "S256" && param("code_challenge").size() == 43 &&
                     !state.empty() && !param("nonce").empty();
        httplib::Params answer;
        switch (behaviour_.answer) {
        // A plain page with no redirect: the browser's visit ends here and the app's listener
        // hears nothing.
        case IdentityProviderBehaviour::Answer::Never:
            res.set_content("<p>Elige una cuenta</p>", "text/html");
            return;
        case IdentityProviderBehaviour::Answer::AccessDenied: answer = {{"error", "access_denied"}, {"state", state}}; break;
        case IdentityProviderBehaviour::Answer::ForgedState:
        case IdentityProviderBehaviour::Answer::Redirect: {
            if (!valid) {
                answer = {{"error", "invalid_request"}, {"state", state}};
                break;
            }
            // A forged answer still carries a real, redeemable code; only the state is wrong, so
            // the app has to refuse it on the state alone.
            std::string code = RandomText("code-");
            codes_[code] = PendingCode{param("code_challenge"), redirectUri, param("nonce"), lastTenant_};
            issued_.push_back(code);
            bool forged = behaviour_.answer == IdentityProviderBehaviour::Answer::ForgedState;
            answer = {{"code", code}, {"state", forged ? RandomText("forged-") : state}};
            break;
        }
        }
        res.set_redirect(WithQuery(redirectUri, answer));
    });

    server_->Post(R"(/([A-Za-z0-9._-]+)/token)", [this](const httplib::Request& req, httplib::Response& res) {
        auto param = [&](const char* name) { return req.get_param_value(name); };
        std::string nonce;
        {
            // This block must end before StandardClaims below, which takes the same mutex.
            std::lock_guard lock(mutex_);
            auto refuse = [&](const std::string& error) {
                lastTokenError_ = error;
                JsonError(res, 400, error);
            };
            // An exact comparison: a header with "; charset=utf-8" added is refused.
            if (req.get_header_value("Content-Type") != "application/x-www-form-urlencoded") return refuse("invalid_request");
            if (param("grant_type") != "authorization_code") return refuse("unsupported_grant_type");
            if (param("client_id") != options_.clientId) return refuse("invalid_client");
            if (!options_.clientSecret.empty() && param("client_secret") != options_.clientSecret)
                return refuse("invalid_client");
            auto pending = codes_.find(param("code"));
            if (pending == codes_.end() || pending->second.used) return refuse("invalid_grant");
            // Spent before the remaining checks, so a wrong verifier or redirect address burns the
            // code and a corrected retry also gets invalid_grant. The entry stays in the map.
            pending->second.used = true;
            if (pending->second.redirectUri != param("redirect_uri")) return refuse("invalid_grant");
            if (S256(param("code_verifier")) != pending->second.challenge) return refuse("invalid_grant");
            if (pending->second.tenant != req.matches[1].str()) return refuse("invalid_grant");
            nonce = pending->second.nonce;
        }
        bool foreign;
        {
            std::lock_guard lock(mutex_);
            foreign = behaviour_.signWithForeignKey;
        }
        std::string idToken = Mint(StandardClaims(nonce), MintOptions{.foreignKey = foreign});
        std::string accessToken = RandomText("access-");
        {
            std::lock_guard lock(mutex_);
            ++exchanges_;
            issued_.push_back(idToken);
            issued_.push_back(accessToken);
        }
        // expires_in describes the access token and does not follow behaviour_.lifetime, which
        // shapes the ID token alone.
        nlohmann::json body{{"access_token", accessToken}, {"token_type", "Bearer"}, {"expires_in", 3599},
                            {"scope", "openid email profile"}, {"id_token", idToken}};
        res.set_content(body.dump(), "application/json");
    });

    server_->Get(R"(/([A-Za-z0-9._-]+)/keys)", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(KeySetJson(), "application/json");
    });

    // Answers 200 to whatever token it is given; a request without one records an empty string.
    server_->Post("/revoke", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        revoked_.push_back(req.get_param_value("token"));
        res.set_content("", "text/plain");
    });
}

std::map<std::string, std::string> LocalIdentityProvider::LastAuthorizeQuery() const {
    std::lock_guard lock(mutex_);
    return lastAuthorize_;
}

// The tenant as it stood in the authorize path, such as "common", not the "tid" of the token.
std::string LocalIdentityProvider::LastTenant() const {
    std::lock_guard lock(mutex_);
    return lastTenant_;
}

int LocalIdentityProvider::TokenExchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

// In order of issue: the code at the authorize request, then the ID token and the access token at
// its exchange.
std::vector<std::string> LocalIdentityProvider::IssuedSecrets() const {
    std::lock_guard lock(mutex_);
    return issued_;
}

std::vector<std::string> LocalIdentityProvider::RevokedTokens() const {
    std::lock_guard lock(mutex_);
    return revoked_;
}

// The latest refusal of the token endpoint; a later successful exchange does not clear it.
std::string LocalIdentityProvider::LastTokenError() const {
    std::lock_guard lock(mutex_);
    return lastTokenError_;
}

} // namespace testsupport
