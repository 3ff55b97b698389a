/*
 * Turns a provider's JSON key set into OpenSSL public keys and checks ID tokens against them.
 * FromJwks decodes the RSA keys and files them by key id; Verify later looks one up by the id in
 * the token's header. Verify works in stages: split and decode the token, pick the key, check the
 * signature, and only then read the claims and compare them with what the caller expects. A
 * failure at one stage returns at once with its own text, so later stages may rely on the earlier
 * ones.
 */
#include "platform/signin/JwtVerifier.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <algorithm>

namespace platform {

using engine::Result;
using Clock = std::chrono::system_clock;

// Owns its OpenSSL key. It is handled through shared_ptr only, so the key is freed once, when the
// last copy of the verifier lets go of it. Freeing null is allowed, which covers a key that could
// not be built.
struct JwtVerifier::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

// Keys shorter than this are refused: they no longer protect a signature.
constexpr int kMinimumRsaBits = 2048;

// A character's position is its 6-bit value, and DecodeChar must stay its exact inverse. The last
// two are '-' and '_', where plain base64 has '+' and '/'.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// `n` and `e` are the raw big-endian bytes of modulus and exponent; the common exponent "AQAB"
// decodes to 01 00 01, which is 65537. Returns null when a step fails; otherwise the caller owns
// the key.
EVP_PKEY* RsaPublicKey(const std::string& n, const std::string& e) {
    BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(n.data()), int(n.size()), nullptr);
    BIGNUM* be = BN_bin2bn(reinterpret_cast<const unsigned char*>(e.data()), int(e.size()), nullptr);
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;
    EVP_PKEY* pkey = nullptr;
    if (bn && be && build && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, bn) &&
        OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, be) && (params = OSSL_PARAM_BLD_to_param(build)) &&
        (ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)) && EVP_PKEY_fromdata_init(ctx) == 1) {
        if (EVP_PKEY_fromdata(ctx, &pkey, EVP_PKEY_PUBLIC_KEY, params) != 1) pkey = nullptr;
    }
    // Reached on success and failure alike. The free functions accept null, so steps that were
    // never reached need no special case. The two numbers must live until the parameters have been
    // built from them.
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    BN_free(bn);
    BN_free(be);
    return pkey;
}

// A missing member and one of another type both give an empty string, so callers test for empty
// only. It serves token headers and key entries as well as claims.
std::string StringClaim(const nlohmann::json& payload, const char* name) {
    auto it = payload.find(name);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A time claim, in seconds since 1970. The clock counts in nanoseconds, which holds about 292
// years either side of 1970: a claim outside [0, kLatestTimeClaim] is refused before any
// conversion or arithmetic, so a hostile token cannot overflow the comparisons below.
constexpr double kLatestTimeClaim = 4102444800.0; // 2100-01-01T00:00:00Z

// Tells three cases apart: absent, present but out of range, and usable. inRange starts as true so
// that an absent optional claim passes the range check in Verify.
struct TimeClaimValue {
    bool present = false;
    bool inRange = true;
    Clock::time_point at{};
};

TimeClaimValue TimeClaim(const nlohmann::json& payload, const char* name) {
    auto it = payload.find(name);
    if (it == payload.end() || !it->is_number()) return {};
    double seconds = it->get<double>();
    // The negated form also refuses a NaN, for which every comparison is false. Fractions of a
    // second are cut off below: 1000.9 becomes 1000.
    if (!(seconds >= 0.0 && seconds <= kLatestTimeClaim)) return {.present = true, .inRange = false};
    return {.present = true, .at = Clock::time_point(std::chrono::seconds(static_cast<long long>(seconds)))};
}

// The comparison takes the same time wherever the texts differ. The sizes must be compared first,
// because CRYPTO_memcmp reads a.size() bytes from both.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IssuerMatches(const std::string& expected, const std::string& issuer, const std::string& tenantId) {
    constexpr std::string_view placeholder = "{tenantid}";
    size_t at = expected.find(placeholder);
    if (at == std::string::npos) return issuer == expected;
    // Without a tenant id the pattern would be filled with nothing, and an issuer with an empty
    // tenant part would match.
    if (tenantId.empty()) return false;
    std::string filled = expected;
    filled.replace(at, placeholder.size(), tenantId);
    return issuer == filled;
}

} // namespace

std::string JwtVerifier::Base64UrlEncode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out += kAlphabet[(v >> shift) & 63];
    }
    // One byte left gives two characters and two bytes give three, without padding: "M" becomes
    // "TQ" and "Ma" becomes "TWE".
    if (size_t rest = bytes.size() - i) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::string JwtVerifier::Base64UrlEncode(std::string_view bytes) {
    return Base64UrlEncode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> JwtVerifier::Base64UrlDecode(std::string_view text) {
    // Padding is not part of base64url in JWTs, but key sets sometimes carry it.
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // Four characters carry three bytes. A single character left over holds only six bits, too few
    // for a byte, so no encoder produces that length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = DecodeChar(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // At most one byte is ready per character. For "TWE" the bit count goes 6, 12 (writes 'M',
        // 4 left), 10 (writes 'a', 2 left); the leftover bits are dropped. Old bits shifted out of
        // the top of `acc` have already been written.
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xff);
        }
    }
    return out;
}

Result<JwtVerifier> JwtVerifier::FromJwks(std::string_view jwksJson) {
    auto doc = nlohmann::json::parse(jwksJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("keys") || !doc["keys"].is_array())
        return Result<JwtVerifier>::Failure("the provider's key set is not a JSON key set");
    JwtVerifier verifier;
    for (const auto& jwk : doc["keys"]) {
        // An entry that cannot be used is skipped, not treated as an error, so one foreign key
        // does not spoil the set. Only a set that ends up with no key at all fails.
        if (!jwk.is_object() || StringClaim(jwk, "kty") != "RSA") continue;
        std::string use = StringClaim(jwk, "use");
        std::string alg = StringClaim(jwk, "alg");
        // "use" and "alg" may be missing; they rule a key out only when they name another purpose
        // or algorithm.
        if ((!use.empty() && use != "sig") || (!alg.empty() && alg != "RS256")) continue;
        auto n = Base64UrlDecode(StringClaim(jwk, "n"));
        auto e = Base64UrlDecode(StringClaim(jwk, "e"));
        if (!n || !e || n->empty() || e->empty()) continue;
        auto key = std::make_shared<Key>();
        key->pkey = RsaPublicKey(*n, *e);
        if (!key->pkey || EVP_PKEY_get_bits(key->pkey) < kMinimumRsaBits) continue;
        // If two entries share an id, the later one replaces the earlier. Keys without an id all
        // share the "" slot.
        verifier.keys_[StringClaim(jwk, "kid")] = std::move(key);
    }
    if (verifier.keys_.empty()) return Result<JwtVerifier>::Failure("the provider's key set holds no usable RSA key");
    return verifier;
}

Result<IdTokenClaims> JwtVerifier::Verify(std::string_view token, const JwtExpectations& expect) const {
    using R = Result<IdTokenClaims>;
    size_t dot1 = token.find('.');
    // When there is no first dot, npos is carried into dot2, so one test covers both missing dots.
    // A third dot is refused as well.
    size_t dot2 = dot1 == std::string_view::npos ? dot1 : token.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos)
        return R::Failure("the ID token is not a signed token");
    // The signature covers the encoded text exactly as received, so it is checked against this
    // slice and not against the decoded JSON.
    std::string_view signedPart = token.substr(0, dot2);
    auto headerText = Base64UrlDecode(token.substr(0, dot1));
    auto payloadText = Base64UrlDecode(token.substr(dot1 + 1, dot2 - dot1 - 1));
    auto signature = Base64UrlDecode(token.substr(dot2 + 1));
    if (!headerText || !payloadText || !signature) return R::Failure("the ID token is not valid base64url");
    auto header = nlohmann::json::parse(*headerText, nullptr, false);
    auto payload = nlohmann::json::parse(*payloadText, nullptr, false);
    // A failed parse yields a discarded value, which is not an object, so this test catches broken
    // JSON too.
    if (!header.is_object() || !payload.is_object()) return R::Failure("the ID token's header or claims are not JSON objects");

    // The algorithm is ours to choose, not the token's.
    if (StringClaim(header, "alg") != "RS256") return R::Failure("the ID token is not signed with RS256");
    std::string kid = StringClaim(header, "kid");
    auto key = keys_.find(kid);
    // Only a token without "kid" may fall back to the sole key. A token naming an unknown id fails
    // even when the set holds a single key.
    if (key == keys_.end() && kid.empty() && keys_.size() == 1) key = keys_.begin();
    if (key == keys_.end()) return R::Failure("the ID token's signing key is not among the provider's keys");

    EVP_MD_CTX* md = EVP_MD_CTX_new();
    // EVP_DigestVerify returns 1 for a match, 0 for a mismatch and possibly a negative number on
    // error. Comparing with 1 matters, since a negative result would otherwise count as true.
    bool verified = md && EVP_DigestVerifyInit(md, nullptr, EVP_sha256(), nullptr, key->second->pkey) == 1 &&
                    EVP_DigestVerify(md, reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                                     reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size()) == 1;
    EVP_MD_CTX_free(md);
    if (!verified) return R::Failure("the ID token's signature does not match the provider's key");

    IdTokenClaims claims;
    claims.issuer = StringClaim(payload, "iss");
    claims.subject = StringClaim(payload, "sub");
    claims.email = StringClaim(payload, "email");
    claims.name = StringClaim(payload, "name");
    claims.picture = StringClaim(payload, "picture");
    claims.tenantId = StringClaim(payload, "tid");
    claims.preferredUsername = StringClaim(payload, "preferred_username");
    claims.nonce = StringClaim(payload, "nonce");
    // Accepts a JSON boolean or the text "true"; any other value leaves the address unverified.
    if (auto v = payload.find("email_verified"); v != payload.end())
        claims.emailVerified = v->is_boolean() ? v->get<bool>() : (v->is_string() && v->get<std::string>() == "true");
    // "aud" may be one string or an array. Both end up as a list, so the check below has one form
    // to deal with.
    if (auto aud = payload.find("aud"); aud != payload.end()) {
        if (aud->is_string()) claims.audience.push_back(aud->get<std::string>());
        else if (aud->is_array())
            for (const auto& a : *aud)
                if (a.is_string()) claims.audience.push_back(a.get<std::string>());
    }

    bool issuerOk = std::any_of(expect.issuers.begin(), expect.issuers.end(),
                                [&](const std::string& i) { return IssuerMatches(i, claims.issuer, claims.tenantId); });
    if (!issuerOk) return R::Failure("the ID token was issued by someone else");

    // An empty expected audience is refused outright; otherwise a missing client id could match an
    // empty "aud" entry.
    bool audienceOk = !expect.audience.empty() &&
                      std::find(claims.audience.begin(), claims.audience.end(), expect.audience) != claims.audience.end();
    if (audienceOk && claims.audience.size() > 1) audienceOk = StringClaim(payload, "azp") == expect.audience;
    if (!audienceOk) return R::Failure("the ID token's audience is not this app");

    auto exp = TimeClaim(payload, "exp");
    auto iat = TimeClaim(payload, "iat");
    auto nbf = TimeClaim(payload, "nbf");
    if (!exp.present) return R::Failure("the ID token has no expiry");
    if (!exp.inRange || !iat.inRange || !nbf.inRange) return R::Failure("the ID token's times are out of range");
    // With exp = 1000 and a skew of 120, a token still passes at 1119 and is refused at 1120.
    if (exp.at + expect.clockSkew <= expect.now) return R::Failure("the ID token has expired");
    claims.expiresAt = exp.at;
    // "iat" and "nbf" are optional and tested only when present. At now = 1000 with a skew of 120,
    // a value of 1120 passes and 1121 fails. A missing "iat" leaves issuedAt at the clock's epoch.
    if (iat.present && iat.at > expect.now + expect.clockSkew) return R::Failure("the ID token was issued in the future");
    claims.issuedAt = iat.present ? iat.at : Clock::time_point{};
    if (nbf.present && nbf.at > expect.now + expect.clockSkew)
        return R::Failure("the ID token is not valid yet");

    if (claims.subject.empty()) return R::Failure("the ID token names no account");
    // A token without a nonce has an empty one here, so it fails whenever the caller expects a
    // nonce.
    if (!expect.nonce.empty() && !SameText(claims.nonce, expect.nonce))
        return R::Failure("the ID token's nonce does not belong to this sign-in");

    // Moved last, because the "azp" and time checks above still read from `payload`.
    claims.payload = std::move(payload);
    return claims;
}

} // namespace platform
