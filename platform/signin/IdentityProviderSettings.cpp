/*
 * Builds the endpoints, client ids, secrets and time limits that a sign-in runs with. Load starts
 * from the provider defaults and lays over them whatever two lookups answer, one for settings and
 * one for secrets; FromConfig supplies both lookups from the app's configuration. Load does not
 * check the addresses it reads: Validate does so as a separate step, after filling the tenant as
 * ResolveTenant does. Both the address check and IsLoopbackUrl rest on HostOf to tell which
 * machine an address names.
 */
#include "platform/signin/IdentityProviderSettings.h"

#include "engine/core/Log.h"
#include "platform/system/Config.h"

#include <charconv>
#include <cstdlib>
#include <tuple>

namespace platform {

namespace {

// The host part of an absolute http(s) address, lower case left as written.
std::string_view HostOf(std::string_view url) {
    // The order of the cuts matters. Path, query and fragment go first, so an '@' or ':' inside
    // them is not taken for part of the host. User info goes next: localhost@other gives "other",
    // not "localhost". The result is a view into `url` and must not outlive its text.
    size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 address has colons of its own, so it is cut at the bracket: "[::1]:8080" gives
    // "[::1]". Without a closing bracket npos + 1 wraps to 0 and the host comes out empty, which
    // CheckEndpoint refuses.
    if (rest.starts_with("[")) return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

bool HasControlOrSpace(std::string_view text) {
    // unsigned char keeps bytes above 0x7f positive; where char is signed they would be negative
    // and count as control characters.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

engine::Result<void> CheckEndpoint(std::string_view what, std::string_view url, bool optional) {
    if (url.empty()) {
        if (optional) return engine::Result<void>::Success();
        return engine::Result<void>::Failure(std::string(what) + " is not set");
    }
    bool https = url.starts_with("https://");
    bool http = url.starts_with("http://");
    if ((!https && !http) || HostOf(url).empty() || HasControlOrSpace(url))
        return engine::Result<void>::Failure(std::string(what) + " is not an absolute web address");
    if (http && !IsLoopbackUrl(url))
        return engine::Result<void>::Failure(std::string(what) + " must use https");
    return engine::Result<void>::Success();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that itself contains `from`
    // cannot make the loop run forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

bool IsLoopbackUrl(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    // The whole host must match, so "localhost.other" is not this machine. The port plays no part,
    // since HostOf drops it.
    std::string_view host = HostOf(url);
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

engine::Result<void> IdentityProviderConfig::Validate() const {
    for (auto [what, url, optional] : {std::tuple{"the authorization endpoint", &authorizationEndpoint, false},
                                       std::tuple{"the token endpoint", &tokenEndpoint, false},
                                       std::tuple{"the key set address", &jwksUri, false},
                                       std::tuple{"the revocation endpoint", &revocationEndpoint, true}}) {
        // The empty tenant makes ResolveTenant use defaultTenant, so the address is checked
        // without its placeholder: Microsoft's "/{tenant}/oauth2/v2.0/token" is checked as
        // "/common/oauth2/v2.0/token".
        auto r = CheckEndpoint(what, ResolveTenant(*url, {}), optional);
        if (!r) return engine::Result<void>::Failure(providerId + ": " + r.ErrorText());
    }
    if (issuers.empty()) return engine::Result<void>::Failure(providerId + ": no issuer is set");
    return engine::Result<void>::Success();
}

std::string IdentityProviderConfig::ResolveTenant(const std::string& endpoint, const std::string& tenant) const {
    std::string resolved = endpoint;
    ReplaceAll(resolved, "{tenant}", tenant.empty() ? defaultTenant : tenant);
    return resolved;
}

IdentityProviderConfig IdentityProviderConfig::GoogleDefaults() {
    IdentityProviderConfig c;
    c.providerId = "google.com";
    c.authorizationEndpoint = "https://accounts.google.com/o/oauth2/v2/auth";
    c.tokenEndpoint = "https://oauth2.googleapis.com/token";
    c.jwksUri = "https://www.googleapis.com/oauth2/v3/certs";
    // Google signs with either form of its issuer name.
    c.issuers = {"https://accounts.google.com", "accounts.google.com"};
    c.revocationEndpoint = "https://oauth2.googleapis.com/revoke";
    return c;
}

IdentityProviderConfig IdentityProviderConfig::MicrosoftDefaults() {
    IdentityProviderConfig c;
    c.providerId = "microsoft.com";
    c.authorizationEndpoint = "https://login.microsoftonline.com/{tenant}/oauth2/v2.0/authorize";
    c.tokenEndpoint = "https://login.microsoftonline.com/{tenant}/oauth2/v2.0/token";
    c.jwksUri = "https://login.microsoftonline.com/{tenant}/discovery/v2.0/keys";
    // This placeholder is not ResolveTenant's "{tenant}". It stays in the settings as it is and is
    // filled for each token while the issuer is compared.
    c.issuers = {"https://login.microsoftonline.com/{tenantid}/v2.0"};
    c.defaultTenant = "common"; // work, school and personal accounts
    return c;
}

const IdentityProviderConfig* IdentityProviderSettings::Find(std::string_view providerId) const {
    if (providerId == google.providerId) return &google;
    if (providerId == microsoft.providerId) return &microsoft;
    return nullptr;
}

IdentityProviderSettings::Lookup IdentityProviderSettings::EnvironmentLookup() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // A variable that is set but empty counts as unset, so through this lookup it cannot
        // replace a value in Load.
        if (!value || !*value) return std::nullopt;
        return std::string(value);
    };
}

IdentityProviderSettings IdentityProviderSettings::Load(const Lookup& setting, const Lookup& secret) {
    IdentityProviderSettings s;

    // `auto&` lets one reader serve targets in different units: "300" becomes 300000 in the
    // millisecond signInTimeout, while clockSkew stays in seconds. A missing setting leaves the
    // target untouched, without a warning.
    auto readSeconds = [&](const std::string& key, auto& target) {
        auto text = setting(key);
        if (!text) return;
        long long seconds = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seconds);
        // The number must use up the whole text: "30s" stops at the 's' and is refused, as are
        // "0", "-5" and "1.5".
        if (ec != std::errc() || end != text->data() + text->size() || seconds <= 0) {
            engine::LogWarning("The setting " + key + " is not a positive number of seconds; the default is used");
            return;
        }
        target = std::chrono::duration_cast<std::remove_reference_t<decltype(target)>>(std::chrono::seconds(seconds));
    };
    readSeconds("signIn.timeoutSeconds", s.signInTimeout);
    readSeconds("signIn.httpTimeoutSeconds", s.httpTimeout);
    readSeconds("signIn.clockSkewSeconds", s.clockSkew);

    auto readProvider = [&](const std::string& name, IdentityProviderConfig& p, const std::string& secretName) {
        const std::string prefix = "signIn." + name + ".";
        auto assign = [&](const char* key, std::string& target) {
            // An empty text is still a value and replaces the default. For the revocation endpoint
            // that means "none"; for a required endpoint Validate then fails.
            if (auto v = setting(prefix + key)) target = *v;
        };
        assign("clientId", p.clientId);
        assign("authorizationEndpoint", p.authorizationEndpoint);
        assign("tokenEndpoint", p.tokenEndpoint);
        assign("jwksUri", p.jwksUri);
        assign("revocationEndpoint", p.revocationEndpoint);
        assign("tenant", p.defaultTenant);
        assign("caFile", p.caFile);
        // A configured issuer replaces the whole list, so Google's two default forms shrink to the
        // one given here.
        if (auto v = setting(prefix + "issuer")) p.issuers = {*v};
        if (auto v = secret(secretName)) p.clientSecret = *v;
    };
    readProvider("google", s.google, "HALDEN_GOOGLE_CLIENT_SECRET");
    readProvider("microsoft", s.microsoft, "HALDEN_MICROSOFT_CLIENT_SECRET");
    return s;
}

IdentityProviderSettings IdentityProviderSettings::FromConfig(const Config& config) {
    // Holding `config` by reference is enough, because Load only calls the lookups while it runs
    // and keeps neither of them.
    Lookup setting = [&config](const std::string& path) -> std::optional<std::string> {
        auto value = config.Get(path);
        if (!value || value->is_null()) return std::nullopt;
        // Strings are taken out directly, since dump() would put JSON quotes around them.
        if (value->is_string()) return value->get<std::string>();
        return value->dump(); // numbers read back through their text; anything else is refused there
    };
    return Load(setting, [](const std::string& name) { return Config::Secret(name); });
}

} // namespace platform
