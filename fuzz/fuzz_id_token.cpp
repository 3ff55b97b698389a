// The ID token and the key set. The first byte chooses (its value modulo 8):
//   0, 4        a key set (JWKS) to parse;
//   1, 5        a token to verify as received (its header and claims are parsed before the
//               signature is checked, so any claims text is read here);
//   2, 3, 6, 7  a token signed with a key made at start-up, so that the checks after the
//               signature (issuer, audience, times, subject, nonce) are reached: the input picks
//               each claim's value from a table of values and edge cases (types, bounds, the
//               numbers that overflowed) and the expectations they are checked against (the
//               clock, the skew, issuers, audience, nonce). Each set of claims is signed the
//               first time it is picked and kept: a run costs a verification, not an RSA signing.
// Verification is the verifier's own path in every case.
#include "platform/signin/JwtVerifier.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct SigningKey {
    EVP_PKEY* key = nullptr;
    std::optional<platform::JwtVerifier> verifier;
};

std::string BigNumber(EVP_PKEY* key, const char* name) {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(bn)));
    BN_bn2bin(bn, bytes.data());
    BN_free(bn);
    return platform::JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(bytes));
}

SigningKey& Key() {
    static SigningKey made = [] {
        SigningKey k;
        k.key = EVP_RSA_gen(2048);
        if (!k.key) std::abort();
        nlohmann::json jwks = {{"keys", {{{"kty", "RSA"}, {"kid", "k1"}, {"alg", "RS256"}, {"use", "sig"},
                                          {"n", BigNumber(k.key, OSSL_PKEY_PARAM_RSA_N)},
                                          {"e", BigNumber(k.key, OSSL_PKEY_PARAM_RSA_E)}}}}};
        auto verifier = platform::JwtVerifier::FromJwks(jwks.dump());
        if (!verifier) std::abort();
        k.verifier = verifier.Value();
        return k;
    }();
    return made;
}

std::string Sign(std::string_view signingInput) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t length = 0;
    std::vector<uint8_t> signature;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, Key().key) == 1 &&
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const uint8_t*>(signingInput.data()), signingInput.size()) == 1) {
        signature.resize(length);
        EVP_DigestSign(ctx, signature.data(), &length, reinterpret_cast<const uint8_t*>(signingInput.data()),
                       signingInput.size());
        signature.resize(length);
    }
    EVP_MD_CTX_free(ctx);
    return platform::JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(signature));
}

// The expectations, from 7 input bytes: the clock (anywhere from 1970 to 2106, or within nine
// hours of the templates' times), the skew, the issuers, the audience and whether a nonce is
// expected.
platform::JwtExpectations Expectations(const uint8_t* b) {
    platform::JwtExpectations e;
    const uint32_t clock = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    const uint8_t flags = b[5], more = b[6];
    const int64_t seconds = (flags & 0x10) ? 1800000000 + int16_t(clock & 0xFFFF) : int64_t(clock);
    e.now = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    e.clockSkew = std::chrono::seconds(b[4] * 60);
    switch (flags & 3) {
    case 0: e.issuers = {"https://accounts.example.test", "https://login.example.test/{tenantid}/v2.0"}; break;
    case 1: e.issuers = {"https://accounts.example.test"}; break;
    case 2: e.issuers = {"https://login.example.test/{tenantid}/v2.0"}; break;
    default: break;  // none: every issuer is refused
    }
    e.audience = (flags & 4) ? "" : "client-id";
    e.nonce = (flags & 8) ? "" : (more & 1) ? "n-other" : "n-0S6_WzA2Mj";
    return e;
}
constexpr size_t kExpectationBytes = 7;
// A received token is checked at 1,800,000,000 s with the usual two minutes of skew, both
// issuers, our audience and the sign-in's nonce.
constexpr uint8_t kReceivedExpectations[kExpectationBytes] = {0, 0, 0, 0, 2, 0x10, 0};

// The claim templates: each claim group's values, picked by one input byte each.
const char* const kIssuers[] = {
    R"("iss":"https://accounts.example.test")",
    R"("iss":"https://login.example.test/t1/v2.0","tid":"t1")",
    R"("iss":"https://login.example.test/t1/v2.0","tid":"t2")",
    R"("iss":"https://login.example.test//v2.0")",
    R"("iss":"https://login.example.test/{tenantid}/v2.0")",
    R"("iss":7,"tid":["t1"])",
    R"("tid":"t1")",
};
const char* const kAudiences[] = {
    R"("aud":"client-id")",
    R"("aud":"other")",
    R"("aud":["client-id"])",
    R"("aud":["client-id","other"],"azp":"client-id")",
    R"("aud":["client-id","other"],"azp":"other")",
    R"("aud":["other","client-id"])",
    R"("aud":[1,null,"client-id"],"azp":1)",
    R"("aud":{"client-id":true})",
    R"("azp":"client-id")",
};
const char* const kExpiries[] = {
    "",
    R"("exp":0)",
    R"("exp":-1)",
    R"("exp":1799999000)",
    R"("exp":1800000000)",
    R"("exp":1800000100.75)",
    R"("exp":4102444800)",
    R"("exp":4102444801)",
    R"("exp":17200000100)",
    R"("exp":1e300)",
    R"("exp":18446744073709551615)",
    R"("exp":-9223372036854775808)",
    R"("exp":"1800000000")",
};
const char* const kIssueTimes[] = {
    "",
    R"("iat":1799999990)",
    R"("iat":1800003600)",
    R"("nbf":1799999990,"iat":1799999990)",
    R"("nbf":1800003600)",
    R"("iat":-5)",
    R"("nbf":1e19)",
    R"("iat":4102444800.5,"nbf":true)",
};
const char* const kSubjects[] = {
    R"("sub":"1","nonce":"n-0S6_WzA2Mj")",
    R"("sub":"1","nonce":"n-other")",
    R"("sub":"1")",
    R"("sub":"","nonce":"n-0S6_WzA2Mj")",
    R"("sub":5,"nonce":5)",
    R"("nonce":"n-0S6_WzA2Mj")",
};
const char* const kDetails[] = {
    R"("email":"ana@example.test","email_verified":true,"name":"Ana","picture":"https://example.test/a.png")",
    R"("email":7,"email_verified":"true","name":null,"preferred_username":"ana@example.test")",
    R"("email":["a"],"email_verified":1,"picture":{},"preferred_username":false)",
};

std::string TemplateClaims(const uint8_t* b) {
    std::string claims = "{";
    auto add = [&](const char* part) {
        if (!*part) return;
        if (claims.size() > 1) claims += ',';
        claims += part;
    };
    add(kIssuers[b[0] % std::size(kIssuers)]);
    add(kAudiences[b[1] % std::size(kAudiences)]);
    add(kExpiries[b[2] % std::size(kExpiries)]);
    add(kIssueTimes[b[3] % std::size(kIssueTimes)]);
    add(kSubjects[b[4] % std::size(kSubjects)]);
    add(kDetails[b[5] % std::size(kDetails)]);
    return claims + "}";
}
constexpr size_t kTemplateBytes = 6;

std::string SignedToken(std::string_view claims) {
    std::string input = platform::JwtVerifier::Base64UrlEncode(std::string_view(R"({"alg":"RS256","kid":"k1"})")) + "." +
                        platform::JwtVerifier::Base64UrlEncode(claims);
    return input + "." + Sign(input);
}

// Every template signed so far (at most 7·9·13·8·6·3 = 117,936 of a few hundred bytes each).
const std::string& TemplateToken(const std::string& claims) {
    static std::unordered_map<std::string, std::string> signedTemplates;
    auto [it, fresh] = signedTemplates.try_emplace(claims);
    if (fresh) it->second = SignedToken(claims);
    return it->second;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
    case 0:
    case 4: (void)platform::JwtVerifier::FromJwks(rest); break;
    case 1:
    case 5: (void)Key().verifier->Verify(rest, Expectations(kReceivedExpectations)); break;
    default: {
        if (size < 1 + kExpectationBytes + kTemplateBytes) return 0;
        const std::string& token = TemplateToken(TemplateClaims(data + 1 + kExpectationBytes));
        (void)Key().verifier->Verify(token, Expectations(data + 1));
    }
    }
    return 0;
}
