/*
 * Signs a user in through the system browser with an OpenID Connect code flow and PKCE, and also
 * checks ID tokens and revokes tokens. SignIn prepares the random secrets, the loopback listener
 * and the address on the caller's thread, opens the browser, and leaves the rest to a worker.
 * There RunFlow waits for the redirect, matches the state, trades the code for tokens and has the
 * ID token verified before it returns them. Each job runs on its own thread with copies of the
 * settings and reports through a promise. An atomic flag per job is how the client cancels it, and
 * the destructor sets those flags and joins the threads.
 */
#include "platform/signin/OidcClient.h"
#include "platform/http/CurlLibrary.h"

#include "engine/core/Log.h"
#include "platform/signin/AuthError.h"
#include "platform/signin/LoopbackRedirectServer.h"

#include "platform/http/ExtraCertificateAuthorities.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <mutex>
#include <set>

// [SECTION] Index
//   helpers: random texts, URL encoding, one blocking libcurl request
//   the sign-in flow on its worker
//   OidcClient: jobs, SignIn, VerifyIdToken, RevokeToken

namespace platform {

using engine::Result;

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers

constexpr size_t kMaxReplyBytes = 1 << 20;

// 32 random bytes in base64url: 43 characters, the longest-lived secret of a sign-in.
Result<std::string> RandomText() {
    unsigned char bytes[32];
    // RAND_bytes returns 1 only on success. Any other result must stop the sign-in, because the
    // buffer may then hold predictable bytes.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return Result<std::string>::Failure("no random numbers available");
    std::string text = JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(bytes, sizeof bytes));
    // A plain memset before the return could be optimised away; OPENSSL_cleanse is made not to be.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return text;
}

// Hashes the verifier's text, not the 32 bytes behind it, because the text is what the token
// request sends and the provider hashes to compare.
std::string PkceChallenge(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(digest, sizeof digest));
}

// Works byte by byte on UTF-8, so "a b/é" becomes "a%20b%2F%C3%A9". The unsigned loop variable
// matters: a negative char would be invalid for isalnum and would index outside the hex table.
std::string UrlEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Serves both the browser address and the POST bodies. Names and values are encoded before
// joining, so an '&' or '=' inside a value cannot split a field, and a space becomes %20 rather
// than '+'.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += UrlEncode(name) + '=' + UrlEncode(value);
    }
    return body;
}

// What a log line may say about an address: its scheme and host.
std::string HostPart(const std::string& url) {
    size_t scheme = url.find("://");
    // The search starts after "://" so the scheme's own slashes do not end it: with "https" the
    // marker is at index 5 and the search begins at 8. If nothing follows the host, end is npos
    // and the whole text is returned.
    size_t end = url.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
    return url.substr(0, end);
}

// A provider's error code, reduced to the characters such codes are made of.
std::string SafeErrorCode(std::string_view code) {
    // The input is cut to 64 characters first and filtered afterwards, so "bad code!" becomes
    // "badcode". Line breaks and markup therefore cannot reach a log line or message through a
    // code, and a code with nothing left reads "unknown".
    std::string out;
    for (char c : code.substr(0, 64))
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.') out += c;
    return out.empty() ? "unknown" : out;
}

struct HttpReply {
    long status = 0;
    std::string body;
};

// libcurl calls this once per received piece, so the limit is checked against the running total.
// Returning less than it was handed makes the transfer fail as a write error, which HttpRequest
// reports as a network error.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > kMaxReplyBytes) return 0; // ends the transfer with an error
    body->append(data, n);
    return n;
}

// A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. The flag is set
// on another thread, hence the atomic.
int AbortWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// One blocking request to `provider`: a GET, or a form POST when `form` is given. Certificates
// are checked by the system's rules, with the provider's own authority (caFile) added when it
// has one; redirects are not followed.
Result<HttpReply> HttpRequest(const IdentityProviderConfig& provider, const std::string& url, const std::string* form,
                              std::chrono::milliseconds timeout, const std::atomic<bool>& cancel) {
    // libcurl is loaded with the first request; without it the provider cannot be reached.
    if (!Curl().Ok())
        return Result<HttpReply>::Failure(
            AuthErrorText(AuthErrorCode::NetworkError, "could not reach " + HostPart(url) + ": " + Curl().Error()));
    CURL* curl = Curl().easy_init();
    if (!curl) return Result<HttpReply>::Failure(AuthErrorText(AuthErrorCode::Internal, "could not start a web request"));
    HttpReply reply;
    curl_slist* headers = Curl().slist_append(nullptr, "Accept: application/json");
    Curl().easy_setopt(curl, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for its timeouts, which would not be safe with requests
    // running on several threads.
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Limits the whole transfer, connecting included. libcurl reads 0 as no limit.
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeout.count()));
    // Plain HTTP is allowed for a loopback address alone; for other hosts libcurl rejects an http
    // address before sending anything.
    Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, IsLoopbackUrl(url) ? "http,https" : "https");
    // A provider on this machine is reached directly whatever proxy the environment names.
    Curl().easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);
    // The progress callback is off by default, so without this line the cancel flag would never be
    // looked at during a transfer.
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Fails here instead of going on without the provider's authority, where the request would end
    // in a less clear certificate error. The handle and the header list have no owner object, so
    // this early exit must free both.
    if (!provider.caFile.empty() && !TrustExtraCaFile(curl, &provider.caFile)) {
        Curl().slist_free_all(headers);
        Curl().easy_cleanup(curl);
        return Result<HttpReply>::Failure(
            AuthErrorText(AuthErrorCode::Internal, "extra certificate authorities are not supported by this libcurl"));
    }
    if (form) {
        // Also switches the request to POST with a form content type. libcurl keeps the pointer
        // and makes no copy, so the caller's form has to stay alive and unchanged until
        // easy_perform returns.
        Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, form->c_str());
        Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(form->size()));
    }
    CURLcode rc = Curl().easy_perform(curl);
    // Must come before easy_cleanup, which destroys the handle. The header list is likewise freed
    // only after the transfer that uses it.
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    Curl().slist_free_all(headers);
    Curl().easy_cleanup(curl);
    // Cancellation gets its own error code so that LogOutcome can tell it from a failure. An HTTP
    // error status is no failure at this level: callers look at reply.status themselves.
    if (rc == CURLE_ABORTED_BY_CALLBACK && cancel)
        return Result<HttpReply>::Failure(AuthErrorText(AuthErrorCode::Cancelled, "the sign-in was cancelled"));
    if (rc != CURLE_OK)
        return Result<HttpReply>::Failure(AuthErrorText(
            AuthErrorCode::NetworkError, "could not reach " + HostPart(url) + ": " + Curl().easy_strerror(rc)));
    return reply;
}

// Downloads the provider's signing keys anew for each check, with no cache here, so every token
// check costs one request and sees the current key set. Errors from HttpRequest already carry an
// AuthErrorCode and are passed on unwrapped.
Result<JwtVerifier> FetchKeys(const IdentityProviderConfig& provider, const std::string& tenant,
                              std::chrono::milliseconds timeout, const std::atomic<bool>& cancel) {
    std::string url = provider.ResolveTenant(provider.jwksUri, tenant);
    auto reply = HttpRequest(provider, url, nullptr, timeout, cancel);
    if (!reply) return Result<JwtVerifier>::Failure(reply.ErrorText());
    if (reply.Value().status != 200)
        return Result<JwtVerifier>::Failure(AuthErrorText(
            AuthErrorCode::NetworkError,
            "the provider's key set could not be read (HTTP " + std::to_string(reply.Value().status) + ")"));
    auto keys = JwtVerifier::FromJwks(reply.Value().body);
    if (!keys) return Result<JwtVerifier>::Failure(AuthErrorText(AuthErrorCode::NetworkError, keys.ErrorText()));
    return keys;
}

// Shared by RunFlow and VerifyIdToken. Blocks on the key download, so it belongs on a worker. A
// failed download keeps its own error code, while a token that fails verification becomes
// InvalidToken.
Result<IdTokenClaims> CheckIdToken(const IdentityProviderConfig& provider, const std::string& tenant,
                                   const std::string& idToken, const std::string& nonce,
                                   const OidcClientOptions& options, const WallClock& now,
                                   const std::atomic<bool>& cancel) {
    auto keys = FetchKeys(provider, tenant, options.httpTimeout, cancel);
    if (!keys) return Result<IdTokenClaims>::Failure(keys.ErrorText());
    JwtExpectations expect{.issuers = provider.issuers,
                           .audience = provider.clientId,
                           .nonce = nonce,
                           .now = now(),
                           .clockSkew = options.clockSkew};
    auto claims = keys.Value().Verify(idToken, expect);
    if (!claims) return Result<IdTokenClaims>::Failure(AuthErrorText(AuthErrorCode::InvalidToken, claims.ErrorText()));
    return claims;
}

// Parameters this client owns; a request may not replace them.
const std::set<std::string>& ReservedParameters() {
    static const std::set<std::string> names{"response_type", "client_id", "redirect_uri", "scope", "state",
                                             "nonce", "code_challenge", "code_challenge_method", "client_secret"};
    return names;
}

// Keeps the first occurrence of each scope in order: defaults "openid email" with extra "email
// calendar" give "openid email calendar". Empty entries are skipped so no double spaces appear.
std::string JoinScopes(const std::vector<std::string>& defaults, const std::vector<std::string>& extra) {
    std::vector<std::string> all;
    for (const auto* list : {&defaults, &extra})
        for (const auto& s : *list)
            if (!s.empty() && std::find(all.begin(), all.end(), s) == all.end()) all.push_back(s);
    std::string joined;
    for (const auto& s : all) joined += (joined.empty() ? "" : " ") + s;
    return joined;
}

// An empty errorText means success. Otherwise the error code is read back out of the text, and a
// cancellation is logged as an ordinary event, not a warning.
void LogOutcome(const std::string& what, const std::string& providerId, const std::string& errorText) {
    if (errorText.empty()) {
        engine::Log(what + " with " + providerId + " succeeded");
        return;
    }
    AuthError error = AuthError::FromText(errorText);
    if (error.code == AuthErrorCode::Cancelled) engine::Log(what + " with " + providerId + " was cancelled");
    else engine::LogWarning(what + " with " + providerId + " failed: " + errorText);
}

} // namespace

// -------------------------------------------------------------------------------------------------
// [SECTION] the sign-in flow

struct OidcClient::Flow {
    std::unique_ptr<LoopbackRedirectServer> server;
    // A separate shared object because the job list holds the same flag, which lets the destructor
    // reach it without the flow.
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    std::string tenant;
    std::string verifier;
    std::string state;
    std::string nonce;

    // Both steps are needed: the flag ends a running web request, and Stop wakes a worker that is
    // still waiting for the browser. The server must already be set, which holds for currentFlow_
    // because SignIn assigns it only after the listener has started.
    void Cancel() {
        cancel->store(true);
        server->Stop();
    }

    // Wipes the secrets when the last holder lets go, which may happen on either thread.
    ~Flow() {
        OPENSSL_cleanse(verifier.data(), verifier.size());
        OPENSSL_cleanse(state.data(), state.size());
        OPENSSL_cleanse(nonce.data(), nonce.size());
    }
};

namespace {

// The worker's half of a sign-in. It runs from top to bottom and returns at the first failure, so
// tokens come back only when every step has passed. The references point into the Flow and the
// lambda's copies, which outlive the call.
Result<OidcTokens> RunFlow(const IdentityProviderConfig& provider, const OidcClientOptions& options,
                           const WallClock& now, LoopbackRedirectServer& server, const std::string& tenant,
                           const std::string& verifier, const std::string& state, const std::string& nonce,
                           const std::atomic<bool>& cancel) {
    using R = Result<OidcTokens>;
    RedirectResult redirect = server.WaitForRedirect(options.signInTimeout);
    switch (redirect.status) {
    case RedirectResult::Status::Received: break;
    case RedirectResult::Status::Stopped: return R::Failure(AuthErrorText(AuthErrorCode::Cancelled, "the sign-in was cancelled"));
    case RedirectResult::Status::TimedOut:
        return R::Failure(AuthErrorText(AuthErrorCode::TimedOut, "the browser did not come back before the time limit"));
    case RedirectResult::Status::Failed: return R::Failure(AuthErrorText(AuthErrorCode::Internal, redirect.error));
    }
    auto& p = redirect.parameters;
    // A missing parameter reads as an empty string, so the checks below treat absent and empty
    // alike.
    auto param = [&](const char* name) { auto it = p.find(name); return it == p.end() ? std::string() : it->second; };

    // The state proves that this answer belongs to the sign-in we started, not to a page that
    // found our port. It is checked before anything else in the answer is believed.
    std::string returnedState = param("state");
    // The lengths are compared first because CRYPTO_memcmp reads state.size() bytes from both
    // sides and would run past a shorter answer. Its running time does not depend on where the
    // texts differ. A missing state is empty and fails on length.
    if (returnedState.size() != state.size() || CRYPTO_memcmp(returnedState.data(), state.data(), state.size()) != 0)
        return R::Failure(AuthErrorText(AuthErrorCode::InvalidState, "the browser's answer does not belong to this sign-in"));
    if (std::string error = param("error"); !error.empty()) {
        // The standard code for a user who said no, so it counts as a cancellation and not as a
        // provider error.
        if (error == "access_denied") return R::Failure(AuthErrorText(AuthErrorCode::Cancelled, "the student declined the sign-in"));
        return R::Failure(AuthErrorText(AuthErrorCode::ProviderError, "the provider refused the sign-in (" + SafeErrorCode(error) + ")"));
    }
    std::string code = param("code");
    if (code.empty()) return R::Failure(AuthErrorText(AuthErrorCode::ProviderError, "the provider sent no sign-in code"));

    // The redirect_uri must equal the one in the authorization request, port included, or the
    // provider refuses the code. Both come from the same server's RedirectUri. The verifier leaves
    // the app here for the first time; until now the provider has seen only its hash.
    std::vector<std::pair<std::string, std::string>> fields{{"grant_type", "authorization_code"},
                                                            {"code", code},
                                                            {"redirect_uri", server.RedirectUri()},
                                                            {"client_id", provider.clientId},
                                                            {"code_verifier", verifier}};
    // Sent only when configured, since an installed app may be registered without a secret.
    if (!provider.clientSecret.empty()) fields.emplace_back("client_secret", provider.clientSecret);
    std::string form = FormEncode(fields);
    auto reply = HttpRequest(provider, provider.ResolveTenant(provider.tokenEndpoint, tenant), &form, options.httpTimeout, cancel);
    // The transfer is over, so libcurl no longer needs the buffer. The wipe comes before the error
    // check so that the failure path is covered too.
    OPENSSL_cleanse(form.data(), form.size());
    OPENSSL_cleanse(code.data(), code.size());
    if (!reply) return R::Failure(reply.ErrorText());

    // With exceptions turned off, bad JSON gives a discarded value for which is_object() is false.
    // An HTML error page thus falls back to text such as "HTTP 502" below.
    auto body = nlohmann::json::parse(reply.Value().body, nullptr, false);
    if (reply.Value().status != 200) {
        std::string error = body.is_object() && body.contains("error") && body["error"].is_string()
                                ? SafeErrorCode(body["error"].get<std::string>())
                                : "HTTP " + std::to_string(reply.Value().status);
        return R::Failure(AuthErrorText(AuthErrorCode::ProviderError, "the provider refused the sign-in code (" + error + ")"));
    }
    if (!body.is_object() || !body.contains("id_token") || !body["id_token"].is_string())
        return R::Failure(AuthErrorText(AuthErrorCode::ProviderError, "the provider's answer holds no ID token"));

    OidcTokens tokens;
    tokens.idToken = body["id_token"].get<std::string>();
    // The access and refresh tokens are optional: when absent or not strings they are left as they
    // were, and the sign-in still succeeds.
    if (body.contains("access_token") && body["access_token"].is_string()) tokens.accessToken = body["access_token"];
    if (body.contains("refresh_token") && body["refresh_token"].is_string()) tokens.refreshToken = body["refresh_token"];
    // Read as a double and bounded before the conversion: a huge or negative lifetime from the
    // provider must not overflow (a year is far more than any access token lives).
    double expiresIn = body.contains("expires_in") && body["expires_in"].is_number() ? body["expires_in"].get<double>() : 0.0;
    // The cap is 365 * 86400 = 31,536,000 seconds. A value of 1e300 becomes that, while -5 or a
    // missing field becomes 0, so the token counts as expired from now.
    expiresIn = expiresIn >= 0.0 ? std::min(expiresIn, 365.0 * 86400.0) : 0.0;
    tokens.accessTokenExpiresAt = now() + std::chrono::seconds(static_cast<long long>(expiresIn));

    // Comes last but decides the result: if the signature, issuer, audience, nonce or times do not
    // hold, the tokens already received are dropped with the local object.
    auto claims = CheckIdToken(provider, tenant, tokens.idToken, nonce, options, now, cancel);
    if (!claims) return R::Failure(claims.ErrorText());
    tokens.claims = std::move(claims.Value());
    return tokens;
}

} // namespace

// -------------------------------------------------------------------------------------------------
// [SECTION] OidcClient

OidcClientOptions OidcClientOptions::From(const IdentityProviderSettings& settings, std::shared_ptr<SystemBrowser> browser) {
    OidcClientOptions o;
    o.browser = std::move(browser);
    o.signInTimeout = settings.signInTimeout;
    o.httpTimeout = settings.httpTimeout;
    o.clockSkew = settings.clockSkew;
    return o;
}

OidcClient::OidcClient(IdentityProviderConfig provider, OidcClientOptions options)
    : provider_(std::move(provider)), options_(std::move(options)) {
    // Filled in once here, so SignIn can use the browser without a null check.
    if (!options_.browser) options_.browser = std::make_shared<SystemBrowser>();
}

// Cancels first and joins second, so all jobs wind down at the same time. The flow needs its own
// Cancel because the flag alone does not wake a listener wait. The joins block until each worker
// has returned, and a revocation still under way is aborted as well.
OidcClient::~OidcClient() {
    if (currentFlow_) currentFlow_->Cancel();
    for (auto& job : jobs_) job.cancel->store(true);
    for (auto& job : jobs_) job.thread.join();
}

WallClock OidcClient::Now() const {
    return options_.now ? options_.now : WallClock([] { return std::chrono::system_clock::now(); });
}

// A std::thread must be joined before it is destroyed, or the program terminates. The done flag is
// set as the worker's last step, so this join hardly waits.
void OidcClient::ReapFinishedJobs() {
    std::erase_if(jobs_, [](Job& job) {
        if (!job.done->load()) return false;
        job.thread.join();
        return true;
    });
}

// Starts work on a new thread and records it in jobs_, after clearing out finished ones so the
// list does not grow with every call. jobs_ is used without a lock, so calls on one client must
// not overlap. The thread captures shared flags and the work itself, not the client.
void OidcClient::Launch(std::shared_ptr<std::atomic<bool>> cancel, std::function<void(const std::atomic<bool>&)> work) {
    ReapFinishedJobs();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([cancel, done, work = std::move(work)] {
        work(*cancel);
        done->store(true);
    });
    jobs_.push_back(Job{std::move(thread), std::move(cancel), std::move(done)});
}

// Returns without waiting: the worker notices later and its job stays in jobs_ until it is reaped
// or joined. Without a current flow this does nothing.
void OidcClient::Cancel() {
    if (currentFlow_) currentFlow_->Cancel();
    currentFlow_.reset();
}

engine::Future<OidcTokens> OidcClient::SignIn(OidcRequest request) {
    using R = Result<OidcTokens>;
    // Delivers early errors as an already finished future, so callers handle them the same way as
    // errors from the worker.
    auto fail = [this](AuthErrorCode code, const std::string& message) {
        std::string text = AuthErrorText(code, message);
        LogOutcome("Sign-in", provider_.providerId, text);
        return engine::Future<OidcTokens>::FromResult(R::Failure(text));
    };
    // The settings are checked before Cancel, so a request that could not start anyway leaves a
    // waiting sign-in alone. Failures after that point have already ended the earlier one.
    if (!provider_.IsConfigured())
        return fail(AuthErrorCode::NotConfigured, provider_.providerId + " has no client id in the settings");
    if (auto valid = provider_.Validate(); !valid) return fail(AuthErrorCode::NotConfigured, valid.ErrorText());

    Cancel(); // a new sign-in replaces the one still waiting

    auto flow = std::make_shared<Flow>();
    auto verifier = RandomText();
    auto state = RandomText();
    auto nonce = RandomText();
    if (!verifier || !state || !nonce) return fail(AuthErrorCode::Internal, "no random numbers available");
    flow->verifier = std::move(verifier.Value());
    flow->state = std::move(state.Value());
    flow->nonce = std::move(nonce.Value());
    // Has to come before the query is built, because the system picks the port that goes into
    // redirect_uri. The socket is listening from here on, so a browser that returns before the
    // worker polls waits in the queue.
    auto server = LoopbackRedirectServer::Start();
    if (!server) return fail(AuthErrorCode::Internal, server.ErrorText());
    flow->server = std::move(server.Value());

    std::vector<std::pair<std::string, std::string>> query{
        {"response_type", "code"},
        {"client_id", provider_.clientId},
        {"redirect_uri", flow->server->RedirectUri()},
        {"scope", JoinScopes(provider_.defaultScopes, request.scopes)},
        {"state", flow->state},
        {"nonce", flow->nonce},
        {"code_challenge", PkceChallenge(flow->verifier)},
        {"code_challenge_method", "S256"},
    };
    bool endpointHasTenant = provider_.authorizationEndpoint.find("{tenant}") != std::string::npos;
    for (const auto& [name, value] : request.parameters) {
        // Debug builds stop on a reserved name; with NDEBUG the assert vanishes and the next line
        // skips the parameter.
        assert(!ReservedParameters().contains(name) && "the sign-in sets this parameter itself");
        if (ReservedParameters().contains(name)) continue;
        // The tenant goes into the path when the endpoint has a place for it; otherwise it is sent
        // as an ordinary query parameter.
        if (name == "tenant" && endpointHasTenant) {
            flow->tenant = value;
            continue;
        }
        query.emplace_back(name, value);
    }
    // The tenant becomes part of the endpoints' path: only a plain name may get there.
    bool plainName = flow->tenant.empty() || flow->tenant.front() != '.';
    for (unsigned char c : flow->tenant)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') plainName = false;
    if (!plainName) return fail(AuthErrorCode::NotConfigured, "the tenant is not a tenant name");
    std::string url = provider_.ResolveTenant(provider_.authorizationEndpoint, flow->tenant);
    // An endpoint that already carries a query gets '&', so its own parameters are kept.
    url += (url.find('?') == std::string::npos ? '?' : '&') + FormEncode(query);

    if (auto opened = options_.browser->Open(url); !opened) return fail(AuthErrorCode::BrowserError, opened.ErrorText());
    engine::Log("Sign-in with " + provider_.providerId + " started; waiting for the browser");

    engine::Promise<OidcTokens> promise;
    auto future = promise.GetFuture();
    // Set only once the browser has opened: on an earlier failure the local flow is the last
    // holder, and its listener closes on return.
    currentFlow_ = flow;
    // Everything the worker uses is captured by value, so it never reads the client's members.
    // std::function needs a copyable callable, and holding the promise by shared_ptr allows that.
    Launch(flow->cancel, [provider = provider_, options = options_, now = Now(), flow,
                          promise = std::make_shared<engine::Promise<OidcTokens>>(std::move(promise))](
                             const std::atomic<bool>& cancel) {
        promise->SetResult(RunFlow(provider, options, now, *flow->server, flow->tenant, flow->verifier, flow->state,
                                   flow->nonce, cancel));
    });
    future.ThenDetached([providerId = provider_.providerId](const R& r) { LogOutcome("Sign-in", providerId, r.ErrorText()); });
    return future;
}

// Checks a token obtained elsewhere, with the same rules as a sign-in but an empty tenant. The
// flag is new and not tied to currentFlow_, so Cancel does not touch this job; the destructor
// does.
engine::Future<IdTokenClaims> OidcClient::VerifyIdToken(std::string idToken, std::string nonce) {
    using R = Result<IdTokenClaims>;
    if (!provider_.IsConfigured())
        return engine::Future<IdTokenClaims>::FromResult(
            R::Failure(AuthErrorText(AuthErrorCode::NotConfigured, provider_.providerId + " has no client id in the settings")));
    auto promise = std::make_shared<engine::Promise<IdTokenClaims>>();
    auto future = promise->GetFuture();
    Launch(std::make_shared<std::atomic<bool>>(false),
           [provider = provider_, options = options_, now = Now(), idToken = std::move(idToken), nonce = std::move(nonce),
            promise](const std::atomic<bool>& cancel) {
               promise->SetResult(CheckIdToken(provider, {}, idToken, nonce, options, now, cancel));
           });
    future.ThenDetached([providerId = provider_.providerId](const R& r) {
        // Only failures are logged here, unlike sign-in and revocation, which log success too.
        if (!r) LogOutcome("The identity token check", providerId, r.ErrorText());
    });
    return future;
}

engine::Future<void> OidcClient::RevokeToken(std::string token) {
    using R = Result<void>;
    // With no endpoint or no token this reports success at once and starts no thread.
    if (provider_.revocationEndpoint.empty() || token.empty())
        return engine::Future<void>::FromResult(R::Success()); // nothing the provider could forget
    auto promise = std::make_shared<engine::Promise<void>>();
    auto future = promise->GetFuture();
    // The lambda is mutable because it wipes its own copy of the token after use; captures are
    // const otherwise.
    Launch(std::make_shared<std::atomic<bool>>(false),
           [provider = provider_, timeout = options_.httpTimeout, token = std::move(token),
            promise](const std::atomic<bool>& cancel) mutable {
               std::string form = FormEncode({{"token", token}, {"client_id", provider.clientId}});
               auto reply = HttpRequest(provider, provider.ResolveTenant(provider.revocationEndpoint, {}), &form, timeout, cancel);
               OPENSSL_cleanse(form.data(), form.size());
               OPENSSL_cleanse(token.data(), token.size());
               // Exactly one of the three branches settles the promise, so the future is completed
               // on every path. Only status 200 counts as revoked.
               if (!reply) promise->SetError(reply.ErrorText());
               else if (reply.Value().status != 200)
                   promise->SetError(AuthErrorText(AuthErrorCode::ProviderError,
                                                   "the provider did not revoke the session (HTTP " +
                                                       std::to_string(reply.Value().status) + ")"));
               else promise->SetValue();
           });
    future.ThenDetached([providerId = provider_.providerId](const R& r) { LogOutcome("Disconnecting", providerId, r.ErrorText()); });
    return future;
}

} // namespace platform
