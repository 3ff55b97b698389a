#pragma once
// JwtVerifier: checks an OpenID Connect ID token against a provider's published keys.
//
// A verifier is built from the provider's key set (the JSON document at its jwks_uri) and
// then checks, in this order, and stops at the first failure:
//   1. the compact form "header.payload.signature" in base64url;
//   2. the algorithm: RS256 only ("none", HMAC and everything else are refused, whatever
//      the token says), and a key with the token's "kid" in the set (a set with a single
//      key serves tokens without "kid");
//   3. the RSA signature over "header.payload" (SHA-256, PKCS #1 v1.5);
//   4. the claims: "iss" among the expected issuers ("{tenantid}" filled from "tid"), "aud"
//      naming our client id (with "azp" equal to it when there are several audiences),
//      "exp" not past and "iat" / "nbf" not in the future (both with the clock skew), "sub"
//      present, and "nonce" equal to the sign-in's nonce when one is expected.
//
// Thread-safe after construction: the keys are read only. Error texts say which check failed
// and never contain the token.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct IdTokenClaims {
    std::string issuer;
    std::string subject; // the provider's stable id of the account
    std::vector<std::string> audience;
    std::string email;
    bool emailVerified = false;
    std::string name;
    std::string picture;
    std::string tenantId;          // Microsoft "tid"
    std::string preferredUsername; // Microsoft's sign-in name, often the e-mail address
    std::string nonce;
    std::chrono::system_clock::time_point issuedAt;
    std::chrono::system_clock::time_point expiresAt;
    nlohmann::json payload; // every claim, as sent
};

struct JwtExpectations {
    std::vector<std::string> issuers; // exact, or with "{tenantid}"
    std::string audience;             // our client id
    std::string nonce;                // empty: the token's nonce is not checked
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    std::chrono::seconds clockSkew{120};
};

class JwtVerifier {
public:
    // Parses a JSON Web Key Set; RSA signing keys are kept, other keys skipped. Fails when
    // the text is not a key set or holds no usable RSA key.
    static engine::Result<JwtVerifier> FromJwks(std::string_view jwksJson);

    engine::Result<IdTokenClaims> Verify(std::string_view token, const JwtExpectations& expect) const;

    size_t KeyCount() const { return keys_.size(); }

    static std::string Base64UrlEncode(std::span<const uint8_t> bytes);
    static std::string Base64UrlEncode(std::string_view bytes);
    static std::optional<std::string> Base64UrlDecode(std::string_view text);

private:
    struct Key; // an OpenSSL public key, shared between copies of the verifier
    std::map<std::string, std::shared_ptr<Key>> keys_; // by "kid" ("" when the key has none)
};

} // namespace platform
