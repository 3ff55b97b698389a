#pragma once
// IdTokenChecker: verifies a Google or Microsoft ID token for the service, against the
// provider's key set (fetched from its jwks_uri over https, trusting the system's authorities
// plus the provider's caFile, and kept for ten minutes), its issuer and our client id as audience
// (platform/signin/JwtVerifier.h). Thread-safe.

#include "platform/signin/IdentityProviderSettings.h"
#include "platform/signin/JwtVerifier.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace cloud {

class IdTokenChecker {
public:
    explicit IdTokenChecker(platform::IdentityProviderSettings settings) : settings_(std::move(settings)) {}

    // `provider` is "Google" or "Microsoft". Fails for an unconfigured provider, an unreachable
    // key set or a token that does not pass every check.
    engine::Result<platform::IdTokenClaims> Verify(const std::string& provider, const std::string& idToken, const std::string& nonce);
    const platform::IdentityProviderConfig* Config(const std::string& provider) const;

private:
    engine::Result<platform::JwtVerifier> KeysOf(const platform::IdentityProviderConfig& config, bool refresh);
    struct Cached {
        platform::JwtVerifier verifier;
        std::chrono::steady_clock::time_point fetched;
    };
    platform::IdentityProviderSettings settings_;
    std::mutex mutex_;
    std::map<std::string, Cached> keys_;
};

} // namespace cloud
