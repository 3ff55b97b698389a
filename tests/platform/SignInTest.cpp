// Sign-in against a real identity provider on 127.0.0.1 (support/LocalIdentityProvider): the
// browser is a test double that fetches the provider's page and follows its redirect to the
// app's loopback listener, as a student's browser would.
//
//   [SECTION] helpers: the fetching browser, settings pointing at the local provider
//   [SECTION] the interactive flow: Google provider, sign-in service, Microsoft
//   [SECTION] refusals: a table of spoiled answers and tokens
//   [SECTION] sessions: silent sign-in, sign-out, disconnect, cancel
//   [SECTION] pieces: token verifier, settings, dependency check, loopback listener, browser

#include "engine/core/Log.h"
#include "platform/signin/AuthError.h"
#include "platform/signin/AuthService.h"
#include "platform/system/Config.h"
#include "platform/signin/GoogleSignInProvider.h"
#include "platform/signin/IdentityProviderSettings.h"
#include "platform/signin/JwtVerifier.h"
#include "platform/signin/LoopbackRedirectServer.h"
#include "platform/signin/OidcClient.h"
#include "platform/signin/SystemBrowser.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/support/LocalIdentityProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

namespace {

using namespace std::chrono_literals;
using engine::Result;
using platform::AuthError;
using platform::AuthErrorCode;
using platform::AuthService;
using platform::IdentityProviderSettings;
using testing::HasSubstr;
using testsupport::Await;
using testsupport::IdentityProviderBehaviour;
using testsupport::LocalIdentityProvider;

// -------------------------------------------------------------------------------------------------
// [SECTION] helpers

// Fetches the page on its own thread (Open() must not wait for the page) and follows
// redirects by hand, so the last hop lands on the app's loopback listener.
class FetchingBrowser : public platform::SystemBrowser {
public:
    // Fetch visits the page; Ignore only records the address, which leaves the sign-in waiting
    // like a user who never finishes.
    enum class Mode { Fetch, Ignore };
    explicit FetchingBrowser(Mode mode = Mode::Fetch) : mode_(mode) {}
    // Waits for the visits still running: they use this object's members, and destroying a thread
    // that can still be joined would end the program.
    ~FetchingBrowser() override {
        for (auto& t : threads_) t.join();
    }

    // Records the address and starts the visit while holding the lock. That cannot deadlock,
    // because Visit takes the lock only after its last request. The lambda copies the address,
    // since the caller's string may be gone before the thread reads it.
    Result<void> Open(const std::string& url) override {
        std::lock_guard lock(mutex_);
        opened_.push_back(url);
        if (mode_ == Mode::Fetch) threads_.emplace_back([this, url] { Visit(url); });
        return Result<void>::Success();
    }

    // Returns a copy, so the caller can go through it without holding the lock.
    std::vector<std::string> Opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    std::string LastPage() const {
        std::lock_guard lock(mutex_);
        return lastPage_;
    }

private:
    // Loads one address after another until a response is not a redirect, and keeps that body.
    // Five requests are the limit, so a redirect loop ends instead of holding up the destructor.
    void Visit(std::string url) {
        for (int hop = 0; hop < 5; ++hop) {
            size_t pathStart = url.find('/', url.find("://") + 3);
            httplib::Client client(url.substr(0, pathStart));
            // The addresses are already percent-encoded; encoding them again would change the
            // parameters that the listener receives.
            client.set_url_encode(false);
            auto res = client.Get(pathStart == std::string::npos ? "/" : url.substr(pathStart));
            if (!res) return;
            if (res->status >= 300 && res->status < 400 && res->has_header("Location")) {
                // The target has to be an absolute address, since the next round splits it at
                // "://" again.
                url = res->get_header_value("Location");
                continue;
            }
            // Locked only for the assignment, not during the requests, so the getters never wait
            // for the network.
            std::lock_guard lock(mutex_);
            lastPage_ = res->body;
            return;
        }
    }

    Mode mode_;
    // Guards the address list, the last page and the thread list; mutable so that the const
    // getters can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
    std::string lastPage_;
    std::vector<std::thread> threads_;
};

// Failures travel through Result as text, and AuthError::FromText turns that text back into a
// code. Meant for results that are expected to have failed.
template <class T>
AuthErrorCode CodeOf(const Result<T>& r) {
    return AuthError::FromText(r.ErrorText()).code;
}

// Without a second provider, the Microsoft settings keep their defaults, which count as not
// configured.
IdentityProviderSettings SettingsFor(const LocalIdentityProvider& google, const LocalIdentityProvider* microsoft = nullptr) {
    IdentityProviderSettings s;
    s.google = google.ConfigFor("google.com");
    if (microsoft) s.microsoft = microsoft->ConfigFor("microsoft.com");
    s.signInTimeout = 20s;
    s.httpTimeout = 10s;
    return s;
}

// The order of the members matters: settings reads the address of idp, so idp comes first.
// Destruction runs in reverse, so the provider is still there while the browser joins its visits.
// The account holds the default values, which the provider serves until SetAccount replaces them.
struct SignInTest : testing::Test {
    LocalIdentityProvider idp;
    std::shared_ptr<FetchingBrowser> browser = std::make_shared<FetchingBrowser>();
    IdentityProviderSettings settings = SettingsFor(idp);
    testsupport::IdentityAccount account;
};

// -------------------------------------------------------------------------------------------------
// [SECTION] the interactive flow

TEST_F(SignInTest, GoogleAccountComesBackWithItsIdEmailNamePictureAndIdentityToken) {
    platform::GoogleSignInProvider google({.settings = settings, .browser = browser});

    auto result = Await(google.SignIn());

    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const auto& user = result.Value();
    EXPECT_EQ(user.userId, account.subject);
    EXPECT_EQ(user.email, account.email);
    EXPECT_EQ(user.displayName, "Lucía Gómez");
    EXPECT_EQ(user.imageUrl, account.picture);
    EXPECT_FALSE(user.idToken.empty());

    auto query = idp.LastAuthorizeQuery();
    EXPECT_EQ(query["response_type"], "code");
    EXPECT_EQ(query["client_id"], idp.Options().clientId);
    // The port is matched as a pattern because the listener's port varies; the host and the path
    // are fixed.
    EXPECT_THAT(query["redirect_uri"], testing::MatchesRegex(R"(http://127\.0\.0\.1:[0-9]+/callback)"));
    EXPECT_EQ(query["scope"], "openid email profile");
    EXPECT_EQ(query["code_challenge_method"], "S256");
    EXPECT_EQ(query["state"].size(), 43u);
    EXPECT_EQ(query["nonce"].size(), 43u);
    // The two values guard different steps: the state ties the redirect to this sign-in, the nonce
    // ties the identity token to it. One value used for both would weaken that separation.
    EXPECT_NE(query["state"], query["nonce"]);
    // The provider exchanged the code only after the verifier matched the challenge.
    EXPECT_EQ(idp.TokenExchanges(), 1);
    EXPECT_THAT(browser->LastPage(), HasSubstr("volver a la aplicación"));
}

TEST_F(SignInTest, GoogleIdentityTokenSignsInToTheServiceWithTheSameUserIdOnEveryDevice) {
    // Two services that share no session stand for two devices, and each gets its own token for
    // the same account. Equal user ids therefore have to come from the account, not from stored
    // state or from the token text.
    AuthService phone({.settings = settings, .browser = browser});
    AuthService tablet({.settings = settings, .browser = browser});
    std::string firstToken = idp.Mint(idp.StandardClaims(""));
    std::string laterToken = idp.Mint(idp.StandardClaims(""));

    auto first = Await(phone.SignInWithGoogleIdToken(firstToken));
    auto later = Await(tablet.SignInWithGoogleIdToken(laterToken));

    ASSERT_TRUE(first.Ok()) << first.ErrorText();
    ASSERT_TRUE(later.Ok()) << later.ErrorText();
    const auto& user = first.Value();
    EXPECT_EQ(user.userId, AuthService::DeriveUserId("google.com", account.subject));
    EXPECT_EQ(user.userId.size(), 28u);
    EXPECT_EQ(later.Value().userId, user.userId);
    EXPECT_EQ(user.email, account.email);
    EXPECT_EQ(user.displayName, account.name);
    EXPECT_EQ(user.photoUrl, account.picture);
    ASSERT_EQ(user.providerData.size(), 1u);
    EXPECT_EQ(user.providerData[0].providerId, "google.com");
    EXPECT_EQ(user.providerData[0].uid, account.subject);
    EXPECT_EQ(user.providerData[0].email, account.email);
    ASSERT_TRUE(phone.CurrentUser());
    EXPECT_EQ(phone.CurrentUser()->userId, user.userId);

    // Changes one input at a time: first the account, then the provider. Each must give a
    // different id, so equal subjects at two providers do not merge into one user.
    EXPECT_NE(AuthService::DeriveUserId("google.com", "another-account"), user.userId);
    EXPECT_NE(AuthService::DeriveUserId("microsoft.com", account.subject), user.userId);

    // Signs out first, so that the last check shows the refused token signed nobody in, rather
    // than finding the earlier user still there.
    phone.SignOut();
    EXPECT_FALSE(phone.CurrentUser());
    auto foreign = Await(phone.SignInWithGoogleIdToken(idp.Mint(idp.StandardClaims(""), {.foreignKey = true})));
    EXPECT_EQ(CodeOf(foreign), AuthErrorCode::InvalidToken);
    EXPECT_FALSE(phone.CurrentUser());
}

TEST(SignInMicrosoft, SendsTheScopesAndParametersAndChecksTheTenantOfTheIssuer) {
    LocalIdentityProvider google;
    // With several tenants there is no single fixed issuer: the one expected depends on the tenant
    // that the token names in its "tid" claim.
    LocalIdentityProvider microsoft({.multiTenant = true});
    testsupport::IdentityAccount student{.subject = "AAAAAAAAAAAAAAAAAAAAAIkzqFVrSaSaFHy782bbtaQ",
                                         .email = "diego.rios@halden.edu.co",
                                         .name = "Diego Ríos",
                                         .picture = ""};
    microsoft.SetAccount(student);
    auto browser = std::make_shared<FetchingBrowser>();
    AuthService auth({.settings = SettingsFor(google, &microsoft), .browser = browser});
    // The tenant and the prompt are passed in the same map but end up in different places: the
    // tenant in the path of the address, the prompt in the query.
    platform::ProviderRequest request{.providerId = "microsoft.com",
                                      .scopes = {"user.read"},
                                      .customParameters = {{"tenant", "common"}, {"prompt", "login"}}};

    auto result = Await(auth.SignInWithProvider(request));

    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    EXPECT_EQ(microsoft.LastTenant(), "common");
    auto query = microsoft.LastAuthorizeQuery();
    EXPECT_EQ(query["prompt"], "login");
    EXPECT_EQ(query.count("tenant"), 0u) << "the tenant is part of the address, not a parameter";
    // Requested scopes are appended to the three standard ones and do not replace them.
    EXPECT_EQ(query["scope"], "openid email profile user.read");
    const auto& user = result.Value();
    EXPECT_EQ(user.userId, AuthService::DeriveUserId("microsoft.com", student.subject));
    EXPECT_EQ(user.displayName, student.name);
    ASSERT_FALSE(user.providerData.empty());
    EXPECT_EQ(user.providerData.back().email, student.email);
    EXPECT_EQ(user.providerData.back().providerId, "microsoft.com");
    EXPECT_EQ(auth.CurrentUser()->userId, user.userId);

    // A token whose issuer names another tenant than its "tid" is someone else's.
    microsoft.SetBehaviour({.issuer = microsoft.BaseUrl() + "/another-tenant/v2.0"});
    auto other = Await(auth.SignInWithProvider(request));
    // Only the issuer was changed, so the signature and the other claims still hold and the
    // refusal comes from comparing the issuer with the tenant.
    EXPECT_EQ(CodeOf(other), AuthErrorCode::InvalidToken);
    EXPECT_THAT(other.ErrorText(), HasSubstr("issued by someone else"));
}

TEST_F(SignInTest, AProviderWithoutClientIdOrUnknownIsNotConfiguredAndNoBrowserOpens) {
    AuthService auth({.settings = settings, .browser = browser}); // Microsoft keeps its empty client id
    auto microsoft = Await(auth.SignInWithProvider({.providerId = "microsoft.com"}));
    auto unknown = Await(auth.SignInWithProvider({.providerId = "apple.com"}));
    // Works on a copy, so the fixture's settings keep their client id.
    IdentityProviderSettings noGoogle = settings;
    noGoogle.google.clientId.clear();
    platform::GoogleSignInProvider google({.settings = noGoogle, .browser = browser});
    auto device = Await(google.SignIn());

    EXPECT_EQ(CodeOf(microsoft), AuthErrorCode::NotConfigured);
    EXPECT_EQ(CodeOf(unknown), AuthErrorCode::NotConfigured);
    EXPECT_EQ(CodeOf(device), AuthErrorCode::NotConfigured);
    EXPECT_EQ(AuthError::FromText(device.ErrorText()).StatusName(), "NotConfigured");
    // All three refusals come before any page is shown, so the user is not sent to a sign-in that
    // cannot succeed.
    EXPECT_TRUE(browser->Opened().empty());
    EXPECT_FALSE(IdentityProviderSettings{}.google.IsConfigured()) << "no client id is built in";
    EXPECT_FALSE(IdentityProviderSettings{}.microsoft.IsConfigured()) << "no client id is built in";
}

// -------------------------------------------------------------------------------------------------
// [SECTION] refusals

struct Refusal {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // What the provider does wrong; fields that are not set keep the normal behaviour.
    IdentityProviderBehaviour behaviour;
    AuthErrorCode code;
    // A fragment that the error message must contain, which tells apart the rows that share the
    // InvalidToken code.
    const char* says;
};

// Each row spoils a single thing, so the error can be traced to it. The lifetime of minus one hour
// lies well beyond the default clock tolerance of 120 seconds; a token only a minute late would
// still be accepted.
const Refusal kRefusals[] = {
    {"BadSignature", {.signWithForeignKey = true}, AuthErrorCode::InvalidToken, "signature"},
    {"WrongAudience", {.audience = "another-app"}, AuthErrorCode::InvalidToken, "audience"},
    {"WrongIssuer", {.issuer = "https://issuer.example"}, AuthErrorCode::InvalidToken, "issued by someone else"},
    {"ExpiredToken", {.lifetime = -1h}, AuthErrorCode::InvalidToken, "expired"},
    {"WrongNonce", {.nonce = "nonce-of-another-sign-in"}, AuthErrorCode::InvalidToken, "nonce"},
    {"WrongState", {.answer = IdentityProviderBehaviour::Answer::ForgedState}, AuthErrorCode::InvalidState,
     "does not belong to this sign-in"},
    {"AccessDenied", {.answer = IdentityProviderBehaviour::Answer::AccessDenied}, AuthErrorCode::Cancelled, "declined"},
    {"NoAnswer", {.answer = IdentityProviderBehaviour::Answer::Never}, AuthErrorCode::TimedOut, "time limit"},
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// Refusal. Without it a failing row would be printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Adds the table row to the shared fixture, so the TEST_F tests need no parameter.
struct SignInRefusal : SignInTest, testing::WithParamInterface<Refusal> {};

TEST_P(SignInRefusal, EndsWithItsErrorCodeNoUserAndOneLogLine) {
    const Refusal& c = GetParam();
    idp.SetBehaviour(c.behaviour);
    // Only the unanswered case waits for the time limit, so only it gets a short one.
    if (c.behaviour.answer == IdentityProviderBehaviour::Answer::Never) settings.signInTimeout = 300ms;
    // Built after the time limit may have been shortened, because the service receives its
    // settings here.
    AuthService auth({.settings = settings, .browser = browser});
    // Starts after the service is built, so only lines from the sign-in itself count towards the
    // single warning.
    engine::LogCapture log;

    auto result = Await(auth.SignInWithProvider({.providerId = "google.com"}));

    ASSERT_FALSE(result.Ok());
    auto error = AuthError::FromText(result.ErrorText());
    EXPECT_EQ(error.code, c.code) << result.ErrorText();
    EXPECT_THAT(error.message, HasSubstr(c.says));
    EXPECT_FALSE(auth.CurrentUser());
    auto warnings = log.Messages(engine::LogLevel::Warning);
    // A user who declines is reported to the caller as an error but logged below warning level, so
    // the two outcomes need separate checks.
    if (c.code == AuthErrorCode::Cancelled) {
        EXPECT_TRUE(warnings.empty()) << "a cancellation is not a failure";
        EXPECT_TRUE(log.Contains("Sign-in with google.com was cancelled"));
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr(AuthError::CodeName(c.code)));
    }
}

// Creates one test per row, with the row's name at the end, as in
// Table/SignInRefusal.EndsWithItsErrorCodeNoUserAndOneLogLine/BadSignature.
INSTANTIATE_TEST_SUITE_P(Table, SignInRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& testCase) { return std::string(testCase.param.name); });

// -------------------------------------------------------------------------------------------------
// [SECTION] sessions

TEST_F(SignInTest, SilentSignInNeedsARememberedSessionWhoseTokenIsStillValid) {
    // Moves the provider's clock without waiting. It is atomic because the clock may be read on
    // another thread, and it is declared before the provider, whose callback refers to it.
    std::atomic<long long> hoursLater{0};
    platform::GoogleSignInProvider google(
        {.settings = settings, .browser = browser, .now = [&] { return std::chrono::system_clock::now() + std::chrono::hours(hoursLater.load()); }});

    auto before = Await(google.SignInSilently());
    auto interactive = Await(google.SignIn());
    auto remembered = Await(google.SignInSilently());
    // Two hours on, the remembered token has expired. The silent sign-in must then ask for a new
    // one instead of handing out the old token.
    hoursLater = 2;
    auto expired = Await(google.SignInSilently());
    // Set back before signing in again: the local provider stamps its tokens with the real time,
    // so a fresh one would already look expired.
    hoursLater = 0;
    // Opens a new session so that SignOut has something to forget; otherwise the last silent
    // attempt could fail merely because of the expiry.
    auto again = Await(google.SignIn());
    google.SignOut();
    auto afterSignOut = Await(google.SignInSilently());

    EXPECT_EQ(CodeOf(before), AuthErrorCode::SignInRequired);
    ASSERT_TRUE(interactive.Ok()) << interactive.ErrorText();
    ASSERT_TRUE(remembered.Ok()) << remembered.ErrorText();
    EXPECT_EQ(remembered.Value().userId, interactive.Value().userId);
    EXPECT_EQ(remembered.Value().idToken, interactive.Value().idToken);
    EXPECT_EQ(CodeOf(expired), AuthErrorCode::SignInRequired);
    ASSERT_TRUE(again.Ok()) << again.ErrorText();
    EXPECT_EQ(CodeOf(afterSignOut), AuthErrorCode::SignInRequired);
    // The two exchanges belong to the two interactive sign-ins. The four silent attempts,
    // successful or not, add none.
    EXPECT_EQ(idp.TokenExchanges(), 2) << "a silent sign-in never goes to the provider";
}

TEST_F(SignInTest, GamesSignInUsesTheSameFlowAndLeavesOutTheIdentityTokenWhenNotRequested) {
    platform::GoogleSignInProvider google({.settings = settings, .browser = browser});
    // The flow still needs the identity token to learn who signed in. The setting only withholds
    // it from the result, so the user id and email below are filled in.
    google.SetConfiguration({.requestIdToken = false, .useGameSignIn = true});

    auto result = Await(google.SignInGames());

    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    EXPECT_EQ(result.Value().userId, account.subject);
    EXPECT_EQ(result.Value().email, account.email);
    EXPECT_TRUE(result.Value().idToken.empty());
}

TEST_F(SignInTest, DisconnectRevokesTheAccessAtTheProviderAndForgetsTheSession) {
    platform::GoogleSignInProvider google({.settings = settings, .browser = browser});
    ASSERT_TRUE(Await(google.SignIn()).Ok());

    auto disconnected = Await(google.Disconnect());
    auto silent = Await(google.SignInSilently());

    ASSERT_TRUE(disconnected.Ok()) << disconnected.ErrorText();
    std::vector<std::string> accessTokens;
    // The provider's list mixes several kinds of secret; the prefix picks out the access tokens.
    // The comparison below then demands that exactly those were revoked, in the order of issue.
    for (const auto& s : idp.IssuedSecrets())
        if (s.starts_with("access-")) accessTokens.push_back(s);
    EXPECT_EQ(idp.RevokedTokens(), accessTokens);
    EXPECT_EQ(CodeOf(silent), AuthErrorCode::SignInRequired);
}

TEST_F(SignInTest, ANewSignInReplacesAWaitingOneAndCancelEndsIt) {
    // A browser that never loads the page keeps both sign-ins open, so nothing but replacement or
    // Cancel can end them.
    auto silentBrowser = std::make_shared<FetchingBrowser>(FetchingBrowser::Mode::Ignore);
    platform::OidcClient client(idp.ConfigFor("google.com"), platform::OidcClientOptions::From(settings, silentBrowser));

    auto first = client.SignIn();
    auto second = client.SignIn();
    auto firstResult = Await(first);
    // Has to be read before Cancel. It shows that ending the first sign-in left its successor
    // running.
    bool secondStillWaiting = !second.IsReady();
    client.Cancel();
    auto secondResult = Await(second);

    EXPECT_EQ(CodeOf(firstResult), AuthErrorCode::Cancelled);
    EXPECT_TRUE(secondStillWaiting);
    EXPECT_EQ(CodeOf(secondResult), AuthErrorCode::Cancelled);
    // The replaced sign-in had already opened its page, so two addresses are recorded.
    EXPECT_EQ(silentBrowser->Opened().size(), 2u);
}

TEST(SignInSecrets, NoLogLineCarriesACodeATokenTheStateTheNonceOrTheClientSecret) {
    const std::string clientSecret = "client-secret-of-the-tests";
    LocalIdentityProvider idp({.clientSecret = clientSecret});
    auto browser = std::make_shared<FetchingBrowser>();
    auto settings = SettingsFor(idp);
    // Capturing starts before the service and the provider are built, so lines from their
    // construction are searched too.
    engine::LogCapture log;

    AuthService auth({.settings = settings, .browser = browser});
    platform::GoogleSignInProvider google({.settings = settings, .browser = browser});
    auto service = Await(auth.SignInWithProvider({.providerId = "google.com"}));
    // State and nonce are read now because the next interactive sign-in overwrites the provider's
    // last query.
    auto state = idp.LastAuthorizeQuery()["state"];
    auto nonce = idp.LastAuthorizeQuery()["nonce"];
    auto device = Await(google.SignIn());
    ASSERT_TRUE(device.Ok()) << device.ErrorText();
    auto withToken = Await(auth.SignInWithGoogleIdToken(device.Value().idToken));
    ASSERT_TRUE(Await(google.Disconnect()).Ok());

    // The provider refuses the code exchange without the secret: it was sent.
    ASSERT_TRUE(service.Ok()) << service.ErrorText();
    ASSERT_TRUE(withToken.Ok()) << withToken.ErrorText();
    // Collected after the last flow, so that it holds the codes and tokens of both interactive
    // sign-ins.
    std::vector<std::string> secrets = idp.IssuedSecrets();
    secrets.insert(secrets.end(), {clientSecret, state, nonce, idp.LastAuthorizeQuery()["code_challenge"]});
    // Without any log lines the loop below would compare nothing and pass.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Messages())
        for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] pieces

TEST(JwtVerifier, AcceptsOnlyRs256TokensSignedByAKnownKeyWithSoundClaims) {
    LocalIdentityProvider idp;
    auto verifier = platform::JwtVerifier::FromJwks(idp.KeySetJson());
    ASSERT_TRUE(verifier.Ok()) << verifier.ErrorText();
    EXPECT_EQ(verifier.Value().KeyCount(), 1u) << "the EC key of the set is skipped";
    // The nonce must equal the one that the claims helper below puts into its tokens; otherwise
    // every case would fail on the nonce and hide the fault it is meant to show.
    platform::JwtExpectations expect{.issuers = {idp.Issuer()}, .audience = idp.Options().clientId, .nonce = "n-1"};
    // Builds a fresh, sound set of claims and applies at most one change, so a case differs from a
    // valid token in a single respect.
    auto claims = [&](std::function<void(nlohmann::json&)> change = {}) {
        auto c = idp.StandardClaims("n-1");
        if (change) change(c);
        return c;
    };
    // Seconds since 1970, the unit of the time claims in a JWT. The cases add 3600 to it, far more
    // than a small clock difference would explain.
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();

    auto good = verifier.Value().Verify(idp.Mint(claims()), expect);
    ASSERT_TRUE(good.Ok()) << good.ErrorText();
    EXPECT_EQ(good.Value().subject, testsupport::IdentityAccount{}.subject);
    EXPECT_TRUE(good.Value().emailVerified);
    EXPECT_TRUE(verifier.Value().Verify(idp.Mint(claims(), {.kid = ""}), expect).Ok()) << "a single key serves tokens without kid";

    struct Case {
        const char* name;
        std::string token;
        const char* says;
    };
    // A valid token to tamper with. The tampered case keeps its header and its signature and swaps
    // the middle part for claims with another subject, so the old signature no longer fits.
    const std::string good_ = idp.Mint(claims());
    // The range cases protect the conversion to clock time: a signed 64-bit count of nanoseconds
    // ends near 9.2 billion seconds, so an expiry of 17200000100 would overflow and could wrap to
    // some other date. In the case of two audiences the client's own id is present, yet the token
    // is refused because no azp claim says whom it was issued to.
    const Case cases[] = {
        {"alg none", idp.Mint(claims(), {.alg = "none"}), "RS256"},
        {"HMAC", idp.Mint(claims(), {.alg = "HS256"}), "RS256"},
        {"unknown key", idp.Mint(claims(), {.kid = "rotated-away"}), "signing key"},
        {"tampered claims", good_.substr(0, good_.find('.') + 1) +
                                platform::JwtVerifier::Base64UrlEncode(claims([](auto& c) { c["sub"] = "intruder"; }).dump()) +
                                good_.substr(good_.rfind('.')),
         "signature"},
        {"two parts", "abc.def", "not a signed token"},
        {"not base64url", "ab*c.def.ghi", "base64url"},
        {"issued in the future", idp.Mint(claims([&](auto& c) { c["iat"] = now + 3600; })), "future"},
        {"not valid yet", idp.Mint(claims([&](auto& c) { c["nbf"] = now + 3600; })), "not valid yet"},
        {"no subject", idp.Mint(claims([](auto& c) { c.erase("sub"); })), "names no account"},
        {"no expiry", idp.Mint(claims([](auto& c) { c.erase("exp"); })), "no expiry"},
        {"expiry past the clock's range", idp.Mint(claims([](auto& c) { c["exp"] = 17200000100LL; })), "out of range"},
        {"issued before 1970", idp.Mint(claims([](auto& c) { c["iat"] = -1e300; })), "out of range"},
        {"not before beyond the range", idp.Mint(claims([](auto& c) { c["nbf"] = 1e300; })), "out of range"},
        {"audiences without azp", idp.Mint(claims([&](auto& c) { c["aud"] = {idp.Options().clientId, "other"}; })), "audience"},
        {"missing nonce", idp.Mint(claims([](auto& c) { c.erase("nonce"); })), "nonce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = verifier.Value().Verify(c.token, expect);
        ASSERT_FALSE(r.Ok());
        EXPECT_THAT(r.ErrorText(), HasSubstr(c.says));
    }
    // A key set without usable keys is refused when it is loaded, not later at the first token.
    EXPECT_FALSE(platform::JwtVerifier::FromJwks(R"({"keys":[]})").Ok());
    EXPECT_FALSE(platform::JwtVerifier::FromJwks("not json").Ok());
}

TEST(IdentityProviderSettings, ClientIdsAreSettingsSecretsComeOnlyFromTheEnvironmentAndEndpointsHaveDefaults) {
    std::map<std::string, std::string> file{{"signIn.google.clientId", "google-client"},
                                            {"signIn.microsoft.clientSecret", "never-read-from-the-file"},
                                            {"signIn.timeoutSeconds", "90"},
                                            {"signIn.clockSkewSeconds", "soon"}};
    std::map<std::string, std::string> environment{{"HALDEN_MICROSOFT_CLIENT_SECRET", "from-the-environment"}};
    // Wraps a map as a lookup that gives nullopt for a missing key. It keeps a reference, so it
    // needs a map that outlives it, not a temporary.
    auto from = [](const std::map<std::string, std::string>& m) {
        return [&m](const std::string& k) -> std::optional<std::string> {
            auto it = m.find(k);
            return it == m.end() ? std::nullopt : std::optional(it->second);
        };
    };
    engine::LogCapture log;

    // The first lookup stands for the settings file, the second for the environment; the two are
    // kept apart so the test can show which one a value came from.
    auto s = IdentityProviderSettings::Load(from(file), from(environment));

    EXPECT_EQ(s.google.clientId, "google-client");
    EXPECT_EQ(s.google.authorizationEndpoint, "https://accounts.google.com/o/oauth2/v2/auth");
    EXPECT_EQ(s.google.tokenEndpoint, "https://oauth2.googleapis.com/token");
    EXPECT_EQ(s.google.jwksUri, "https://www.googleapis.com/oauth2/v3/certs");
    EXPECT_THAT(s.google.issuers, testing::Contains("https://accounts.google.com"));
    EXPECT_TRUE(s.google.clientSecret.empty());
    EXPECT_FALSE(s.microsoft.IsConfigured());
    // The file offered a secret too, under signIn.microsoft.clientSecret, and it is ignored. The
    // check above also shows that a secret without a client id does not make a provider
    // configured.
    EXPECT_EQ(s.microsoft.clientSecret, "from-the-environment");
    const auto& ms = s.microsoft;
    EXPECT_EQ(ms.ResolveTenant(ms.authorizationEndpoint, ""), "https://login.microsoftonline.com/common/oauth2/v2.0/authorize");
    EXPECT_EQ(ms.ResolveTenant(ms.tokenEndpoint, ""), "https://login.microsoftonline.com/common/oauth2/v2.0/token");
    EXPECT_EQ(ms.ResolveTenant(ms.jwksUri, ""), "https://login.microsoftonline.com/common/discovery/v2.0/keys");
    // The placeholder stays in the issuer because the real tenant is known only once a token
    // arrives, whereas the endpoints need a tenant before the first request.
    EXPECT_EQ(ms.issuers, std::vector<std::string>{"https://login.microsoftonline.com/{tenantid}/v2.0"});
    EXPECT_EQ(s.signInTimeout, 90s);
    EXPECT_EQ(s.clockSkew, 120s) << "an unreadable value keeps its default";
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);

    EXPECT_TRUE(s.google.Validate().Ok());
    // A valid copy in which only the token endpoint changes, so the verdict depends on that
    // address alone.
    auto plain = s.google;
    plain.tokenEndpoint = "http://oauth2.example/token";
    EXPECT_THAT(plain.Validate().ErrorText(), HasSubstr("https"));
    plain.tokenEndpoint = "http://127.0.0.1:8080/token";
    EXPECT_TRUE(plain.Validate().Ok()) << "a provider on this machine may use plain http";

    // Dotted names such as signIn.google.clientId lead into nested objects here, and the time
    // limit is a JSON number, not text as in the maps above.
    platform::Config config(nlohmann::json::parse(R"({"signIn":{"google":{"clientId":"from-the-file"},"timeoutSeconds":45}})"));
    auto fromConfig = IdentityProviderSettings::FromConfig(config);
    EXPECT_EQ(fromConfig.google.clientId, "from-the-file");
    EXPECT_EQ(fromConfig.signInTimeout, 45s);
}

TEST(AuthService, DependencyCheckReportsAvailableOrNamesWhatIsWrong) {
    AuthService ready;
    IdentityProviderSettings broken;
    // The client id makes Google count as configured, so that its plain http endpoint matters to
    // the check.
    broken.google.clientId = "google-client";
    broken.google.tokenEndpoint = "http://oauth2.example/token";
    AuthService misconfigured({.settings = broken});

    auto good = Await(ready.CheckAndFixDependenciesAsync());
    auto bad = Await(misconfigured.CheckAndFixDependenciesAsync());

    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(good.Value(), platform::DependencyStatus::Available);
    // An unusable setup is an answer and not a failed call: the result is Ok and carries the
    // status, so callers must look at the value.
    ASSERT_TRUE(bad.Ok());
    EXPECT_EQ(platform::DependencyStatusName(bad.Value()), "UnavailableInvalid");
}

TEST(LoopbackRedirectServer, OtherPathsGetNotFoundAndTheCallbackDeliversItsDecodedParameters) {
    auto started = platform::LoopbackRedirectServer::Start();
    ASSERT_TRUE(started.Ok()) << started.ErrorText();
    // Refers to the object owned by the result, which must therefore stay alive until the end of
    // the test.
    auto& server = *started.Value();
    EXPECT_EQ(server.RedirectUri(), "http://127.0.0.1:" + std::to_string(server.Port()) + "/callback");
    int faviconStatus = 0;
    std::string page;
    // Plays the browser on a second thread while this one waits for the redirect. The icon request
    // goes first, to show that a request for another path does not end the wait.
    std::thread browser([&] {
        httplib::Client client("http://127.0.0.1:" + std::to_string(server.Port()));
        client.set_url_encode(false);
        if (auto r = client.Get("/favicon.ico")) faviconStatus = r->status;
        // Sent exactly as written: %2F has to become a slash and the plus sign a space.
        if (auto r = client.Get("/callback?code=a%2Fb&state=x+y&state=second")) page = r->body;
    });

    auto result = server.WaitForRedirect(20s);
    // The page and the status are plain variables written by that thread, so they may be read only
    // after the join.
    browser.join();

    ASSERT_EQ(result.status, platform::RedirectResult::Status::Received) << result.error;
    EXPECT_EQ(result.parameters["code"], "a/b");
    EXPECT_EQ(result.parameters["state"], "x y") << "the first of repeated parameters counts";
    EXPECT_EQ(faviconStatus, 404);
    EXPECT_EQ(page, platform::LoopbackRedirectServer::ReturnPageHtml());
    EXPECT_THAT(page, HasSubstr("Ya puedes cerrar esta pestaña y volver a la aplicación."));
}

TEST(LoopbackRedirectServer, StopEndsAWaitAndSilenceEndsItAtTheTimeLimit) {
    auto stopped = platform::LoopbackRedirectServer::Start();
    auto silent = platform::LoopbackRedirectServer::Start();
    ASSERT_TRUE(stopped.Ok() && silent.Ok());
    EXPECT_NE(stopped.Value()->Port(), silent.Value()->Port());

    // Stop may run before the wait begins or during it, depending on the scheduler. Either way the
    // wait must end as Stopped, so an early stop must not be lost.
    std::thread stopper([&] { stopped.Value()->Stop(); });
    auto stoppedResult = stopped.Value()->WaitForRedirect(20s);
    stopper.join();
    // Nobody contacts this listener, so the wait lasts its 50 ms and reports the time limit, a
    // status distinct from being stopped.
    auto silentResult = silent.Value()->WaitForRedirect(50ms);

    EXPECT_EQ(stoppedResult.status, platform::RedirectResult::Status::Stopped);
    EXPECT_EQ(silentResult.status, platform::RedirectResult::Status::TimedOut);
}

TEST(SystemBrowser, HandsTheAddressToTheOpenerAsItsOnlyArgumentWithoutAShell) {
    testsupport::TempFolder folder;
    auto opener = folder / "opener";
    {
        // The inner scope closes the stream, so the script is completely written before it is made
        // executable and run.
        std::ofstream script(opener);
        script << "#!/bin/sh\n"
                  "out=\"$(dirname \"$0\")\"\n"
                  "printf '%s\\n' \"$#\" \"$1\" > \"$out/args.tmp\" && mv \"$out/args.tmp\" \"$out/args.txt\"\n";
    }
    ::chmod(opener.c_str(), 0755);
    platform::SystemBrowser browser({.command = opener.string()});
    // Holds characters that a shell would act on: a command substitution in both notations, a
    // semicolon, quotes and a pipe. They must arrive unchanged.
    const std::string url = "https://accounts.example/auth?x=$(id)&y=`id`;z='1'|w";

    auto opened = browser.Open(url);

    ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
    // Open can return before the opener has finished, so the test polls for its output.
    ASSERT_TRUE(testsupport::DrainUntil([&] { return std::filesystem::exists(folder / "args.txt"); }));
    std::ifstream in(folder / "args.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The leading 1 is the argument count, so the address was neither split nor accompanied by
    // other arguments.
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    // Addresses that are not web pages, or that contain a space, are refused with an error.
    EXPECT_FALSE(browser.Open("file:///etc/passwd").Ok());
    EXPECT_FALSE(browser.Open("https://accounts.example/a b").Ok());
}

} // namespace
