#pragma once
// IdentityProviderSettings: where the identity providers live and how this app is registered
// with them.
//
// The endpoints default to the providers' published ones. Client ids come from the app's
// configuration; client secrets only from the environment. Nothing here is built in: a
// provider whose client id is empty is "not configured" and its sign-in fails with
// AuthErrorCode::NotConfigured.
//
// Settings read by Load() (configuration file keys, dotted):
//   signIn.timeoutSeconds                  how long the browser may take (default 300)
//   signIn.httpTimeoutSeconds              time limit of each request to a provider (default 30)
//   signIn.clockSkewSeconds                tolerance of the ID token's times (default 120)
//   signIn.<p>.clientId                    <p> = google | microsoft; empty = not configured
//   signIn.<p>.authorizationEndpoint, signIn.<p>.tokenEndpoint, signIn.<p>.jwksUri,
//   signIn.<p>.issuer, signIn.<p>.revocationEndpoint, signIn.<p>.tenant
//   signIn.<p>.caFile                      an extra CA certificate file for that provider's
//                                          servers (the system's certificates are always checked)
// Secrets read by Load() (environment variables):
//   HALDEN_GOOGLE_CLIENT_SECRET, HALDEN_MICROSOFT_CLIENT_SECRET
//
// Placeholders: "{tenant}" in an endpoint is replaced by the sign-in's "tenant" parameter (or
// the provider's default tenant); "{tenantid}" in an issuer is replaced by the ID token's "tid"
// claim, so a multi-tenant sign-in still checks that the token names its own tenant.
//
// Endpoints must use https; plain http is accepted only for a provider on this machine
// (127.0.0.1, ::1 or localhost), as in development and in the tests.

#include "engine/core/Result.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Config;

struct IdentityProviderConfig {
    std::string providerId; // the sign-in service's name of the provider: "google.com"
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::string jwksUri;
    // Accepted values of the ID token's "iss" claim (exact, or with "{tenantid}").
    std::vector<std::string> issuers;
    std::string revocationEndpoint; // empty: the provider offers none
    std::string defaultTenant;      // fills "{tenant}" when the sign-in names none
    std::vector<std::string> defaultScopes{"openid", "email", "profile"};
    std::string clientId;     // empty: not configured
    std::string clientSecret; // sent to the token endpoint only when not empty
    std::string caFile;       // an extra certificate authority for this provider; empty: none

    bool IsConfigured() const { return !clientId.empty(); }

    // Checks that every endpoint is an absolute https address (or http on this machine).
    engine::Result<void> Validate() const;

    // `endpoint` with "{tenant}" replaced by `tenant` (or defaultTenant when empty).
    std::string ResolveTenant(const std::string& endpoint, const std::string& tenant) const;

    static IdentityProviderConfig GoogleDefaults();
    static IdentityProviderConfig MicrosoftDefaults();
};

struct IdentityProviderSettings {
    IdentityProviderConfig google = IdentityProviderConfig::GoogleDefaults();
    IdentityProviderConfig microsoft = IdentityProviderConfig::MicrosoftDefaults();
    std::chrono::milliseconds signInTimeout{std::chrono::minutes(5)};
    std::chrono::milliseconds httpTimeout{std::chrono::seconds(30)};
    std::chrono::seconds clockSkew{120};

    // The provider with this sign-in service id ("google.com", "microsoft.com"), or null.
    const IdentityProviderConfig* Find(std::string_view providerId) const;

    // A lookup answers the value of a setting or environment variable, or nothing.
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    // Reads the settings listed at the top of this file; `secret` is asked for the client
    // secrets (by default the process environment). Unreadable numbers keep their defaults
    // and are logged.
    static IdentityProviderSettings Load(const Lookup& setting, const Lookup& secret = EnvironmentLookup());
    static Lookup EnvironmentLookup();

    // Load() with the app's configuration file for settings and Config::Secret for secrets.
    static IdentityProviderSettings FromConfig(const Config& config);
};

// True when `url` is http(s) on 127.0.0.1, [::1] or localhost.
bool IsLoopbackUrl(std::string_view url);

} // namespace platform
