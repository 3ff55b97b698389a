#include "server/IdTokenChecker.h"

#include <httplib.h>
#include <openssl/x509.h>

namespace cloud {

using engine::Result;

const platform::IdentityProviderConfig* IdTokenChecker::Config(const std::string& provider) const {
    if (provider == "Google") return &settings_.google;
    if (provider == "Microsoft") return &settings_.microsoft;
    return nullptr;
}

namespace {
// "https://host:port/path" as the client's base and the path.
bool SplitUrl(const std::string& url, std::string& base, std::string& path) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const size_t slash = url.find('/', scheme + 3);
    base = slash == std::string::npos ? url : url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return true;
}
} // namespace

Result<platform::JwtVerifier> IdTokenChecker::KeysOf(const platform::IdentityProviderConfig& config, bool refresh) {
    using namespace std::chrono;
    {
        std::lock_guard lock(mutex_);
        auto it = keys_.find(config.providerId);
        // A refresh (a key the set does not know) is made at most once a minute, so forged tokens
        // cannot make the service hammer the provider.
        const auto age = it == keys_.end() ? hours(1) : steady_clock::now() - it->second.fetched;
        if (it != keys_.end() && age < (refresh ? duration_cast<steady_clock::duration>(minutes(1)) : duration_cast<steady_clock::duration>(minutes(10))))
            return it->second.verifier;
    }
    if (auto valid = config.Validate(); !valid.Ok()) return Result<platform::JwtVerifier>::Failure(valid.ErrorText());
    std::string base, path;
    if (!SplitUrl(config.ResolveTenant(config.jwksUri, ""), base, path)) return Result<platform::JwtVerifier>::Failure("the key set address is not valid");
    httplib::Client client(base);
    client.set_connection_timeout(settings_.httpTimeout.count() / 1000, 0);
    client.set_read_timeout(settings_.httpTimeout.count() / 1000, 0);
    if (base.starts_with("https://")) {
        client.enable_server_certificate_verification(true);
        // The system's authorities, and the provider's own one when it has one.
        X509_STORE* store = X509_STORE_new();
        X509_STORE_set_default_paths(store);
        if (!config.caFile.empty()) X509_STORE_load_locations(store, config.caFile.c_str(), nullptr);
        client.set_ca_cert_store(store);
    }
    auto response = client.Get(path);
    if (!response || response->status != 200)
        return Result<platform::JwtVerifier>::Failure("the provider's key set could not be fetched");
    auto verifier = platform::JwtVerifier::FromJwks(response->body);
    if (!verifier.Ok()) return verifier;
    std::lock_guard lock(mutex_);
    keys_.insert_or_assign(config.providerId, Cached{verifier.Value(), steady_clock::now()});
    return verifier;
}

Result<platform::IdTokenClaims> IdTokenChecker::Verify(const std::string& provider, const std::string& idToken, const std::string& nonce) {
    const platform::IdentityProviderConfig* config = Config(provider);
    if (!config || !config->IsConfigured()) return Result<platform::IdTokenClaims>::Failure("the provider is not configured");
    platform::JwtExpectations expect{.issuers = config->issuers, .audience = config->clientId, .nonce = nonce, .clockSkew = settings_.clockSkew};
    auto keys = KeysOf(*config, false);
    if (!keys.Ok()) return Result<platform::IdTokenClaims>::Failure(keys.ErrorText());
    auto claims = keys.Value().Verify(idToken, expect);
    // A key the cached set does not know may be a new one of the provider: fetch the set once more.
    if (!claims.Ok() && claims.ErrorText().find("signing key is not among") != std::string::npos) {
        auto fresh = KeysOf(*config, true);
        if (fresh.Ok()) claims = fresh.Value().Verify(idToken, expect);
    }
    return claims;
}

} // namespace cloud
