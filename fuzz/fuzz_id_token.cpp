// The ID token and the key set. The first byte chooses: a key set (JWKS) to parse; a token to
// verify as received; or claims (any bytes as the payload) signed with a key made at start-up,
// so that the checks after the signature (issuer, audience, times, nonce) are reached too.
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

platform::JwtExpectations Expectations() {
    platform::JwtExpectations e;
    e.issuers = {"https://accounts.example.test", "https://login.example.test/{tenantid}/v2.0"};
    e.audience = "client-id";
    e.nonce = "n-0S6_WzA2Mj";
    e.now = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: (void)platform::JwtVerifier::FromJwks(rest); break;
    case 1: (void)Key().verifier->Verify(rest, Expectations()); break;
    default: {
        std::string input = platform::JwtVerifier::Base64UrlEncode(std::string_view(R"({"alg":"RS256","kid":"k1"})")) + "." +
                            platform::JwtVerifier::Base64UrlEncode(rest);
        std::string token = input + "." + Sign(input);
        (void)Key().verifier->Verify(token, Expectations());
    }
    }
    return 0;
}
