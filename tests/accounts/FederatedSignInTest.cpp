// The Google and Microsoft sign-in forms against the embedded cloud database and two local
// OpenID providers on 127.0.0.1 (tests/platform/support/LocalIdentityProvider) standing in for
// Google and for Microsoft. The browser is a test double that fetches the provider's page and
// follows its redirect to the app's loopback listener, as a student's browser would.
//
//   [SECTION] helpers: the fetching browser, a picture server, the start-up scene's pieces
//   [SECTION] Google
//   [SECTION] Microsoft
//   [SECTION] both forms: refusals, readiness, configuration

#include "AccountsFixture.h"

// NOTE: these tests need cpp-httplib (its compile flags and library) and the local identity
// provider's source in this executable. Until the build gives them, only a skipped test says so,
// and the executable still builds.
#if !defined(CPPHTTPLIB_OPENSSL_SUPPORT)

TEST(FederatedSignInTest, NeedsTheLocalIdentityProviderInThisExecutable) {
    GTEST_SKIP() << "accounts_tests is built without cpp-httplib and tests/platform/support/LocalIdentityProvider.cpp";
}

#else

#include "accounts/GoogleAuthenticationHandler.h"
#include "accounts/MicrosoftAuthenticationHandler.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "platform/content/Content.h"
#include "core/KeyStorage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "platform/signin/AuthService.h"
#include "platform/system/Config.h"
#include "platform/signin/GoogleSignInProvider.h"
#include "tests/platform/support/FetchingBrowser.h"
#include "tests/platform/support/LocalIdentityProvider.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <mutex>
#include <thread>

using namespace halden;
using namespace std::chrono_literals;
using engine::Object;
using platform::AuthService;
using ::testing::HasSubstr;
using testsupport::FetchingBrowser;
using testsupport::IdentityProviderBehaviour;
using testsupport::LocalIdentityProvider;

namespace {

// -------------------------------------------------------------------------------------------------
// [SECTION] helpers

// Serves one small PNG, the Google account's profile picture.
class PictureServer {
public:
    PictureServer() {
        // The picture is 6 pixels wide and 4 high; the first Google test reads the width 6 back
        // from the user panel's sprite, so a change here has to be made there too.
        engine::Texture2D picture(6, 4);
        picture.Fill({200, 40, 90, 255});
        auto png = picture.EncodeToPNG();
        EXPECT_TRUE(png.Ok()) << png.ErrorText();
        // The bytes are copied because `png` ends with the constructor. `body_` is filled before
        // the server thread starts and is only read afterwards, so it needs no lock.
        body_.assign(png.Value().begin(), png.Value().end());
        // One request per connection: stopping the server never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.Get("/lucia.png", [this](const httplib::Request&, httplib::Response& res) { res.set_content(body_, "image/png"); });
        // The system picks a free port, and the number is known before the thread starts. Url()
        // can therefore be used as soon as the constructor returns, which the fixture's
        // constructor does.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() makes listen_after_bind() return, and join() then waits for the thread to end. A
    // std::thread destroyed while still joinable terminates the program, and the request handler
    // reads `body_` through `this`, so the thread has to be gone before the members are.
    ~PictureServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lucia.png"; }

private:
    httplib::Server server_;
    std::string body_;
    int port_ = 0;
    std::thread thread_;
};

// The pieces of the start-up scene the forms touch.
struct StartScene {
    RegistrationAuthUIHandler* screen = nullptr;
    UserUIHandler* userPanel = nullptr;
    Object *panelLogin = nullptr, *panelRegistration = nullptr, *panelLogged = nullptr, *panelSignUp = nullptr;
    Object *success = nullptr, *googleForm = nullptr, *microsoftForm = nullptr;
    engine::Text* welcome = nullptr;
    engine::Image* picture = nullptr;
    GoogleAuthenticationHandler* google = nullptr;
    MicrosoftAuthenticationHandler* microsoft = nullptr;
    engine::Button *googleButton = nullptr, *microsoftButton = nullptr;
    // Counted by the onLogin listeners added in Build(). The two forms raise that event under
    // different conditions, so each has its own counter.
    int googleLogins = 0, microsoftLogins = 0;
};

} // namespace

// Puts both forms in front of local providers by replacing two process-wide objects: the
// AuthService instance, and the provider held by GoogleAuthenticationHandler. A test normally
// calls PrepareCloud(), then Build(), starts a sign-in and pumps frames with Until() until a log
// line or a state shows that it has ended.
class FederatedSignInTest : public halden::testing::AccountsFixture {
protected:
    // The members below are already constructed when this body runs, so the picture server and
    // both providers are listening and can give their addresses.
    FederatedSignInTest() {
        testsupport::IdentityAccount lucia;
        lucia.picture = pictures.Url();
        // Only the picture is set for the Google account. The address, name and subject that the
        // tests expect are the defaults of IdentityAccount.
        googleIdp.SetAccount(lucia);
        microsoftIdp.SetAccount(diego);
        platform::IdentityProviderSettings settings;
        settings.google = googleIdp.ConfigFor("google.com");
        settings.microsoft = microsoftIdp.ConfigFor("microsoft.com");
        settings.signInTimeout = 20s;
        settings.httpTimeout = 10s;
        // This service and the Google provider below are given the same browser object, so
        // browser->Opened() counts the pages opened by either form.
        AuthService::SetInstance(std::make_unique<AuthService>(platform::AuthServiceOptions{.settings = settings, .browser = browser}));
        GoogleAuthenticationHandler::SetProvider(NewGoogleDevice(settings));
        providerSettings = settings;
    }
    // A destructor's body runs before the members are destroyed. Both process-wide objects are
    // therefore dropped while the local providers and the browser they were set up with still
    // exist, and nothing of this test is left for the next one.
    ~FederatedSignInTest() override {
        GoogleAuthenticationHandler::SetProvider(nullptr);
        AuthService::SetInstance(nullptr);
    }

    // Each call makes a separate provider object over the same browser. A test can so move to
    // another device while the accounts at the local provider and the count of opened pages carry
    // on.
    std::shared_ptr<platform::GoogleSignInProvider> NewGoogleDevice(const platform::IdentityProviderSettings& settings) {
        return std::make_shared<platform::GoogleSignInProvider>(
            platform::GoogleSignInProviderOptions{.settings = settings, .browser = browser});
    }

    // Frames until `done` holds, with a budget that covers browser round trips on a busy machine.
    template <class Predicate>
    bool Until(Predicate done) {
        return PumpUntil(done, 40000);
    }

    // The cloud service prepared, as the start-up screen does it.
    void PrepareCloud() {
        // The check only starts the preparation; auth() stays null until it has finished, so
        // frames are pumped until then. A failed ASSERT_TRUE leaves the enclosing function alone,
        // and for that the function has to return void.
        DataSystem::CheckDependencies();
        ASSERT_TRUE(Until([] { return DataSystem::auth() != nullptr; }));
    }

    // The scene lives in the fixture, so that the forms' listeners can count into it.
    StartScene& Build() {
        // The onLogin listeners below keep a reference to this StartScene. Each one is allocated
        // on its own, so its address stays the same when a test builds a second scene and the
        // vector grows.
        StartScene& s = *scenes.emplace_back(std::make_unique<StartScene>());
        harness.Load([&](engine::Scene&) {
            auto* root = Object::CreateUI("Start");
            s.panelLogged = Object::CreateUI("Logged", root);
            s.panelSignUp = Object::CreateUI("SignUp", root);
            s.panelRegistration = Object::CreateUI("Registro", s.panelSignUp);
            s.panelLogin = Object::CreateUI("Login", s.panelSignUp);
            // This panel starts hidden, like the success panel further down. A test that finds
            // either of them active therefore knows that a sign-in has shown it.
            s.panelLogged->SetActive(false);
            s.screen = root->AddComponent<RegistrationAuthUIHandler>();
            s.screen->panelLogged = s.panelLogged;
            s.screen->panelSignUp = s.panelSignUp;
            s.screen->panelRegistration = s.panelRegistration;
            s.screen->panelLogin = s.panelLogin;
            // Only its panels are used here: its own start-up sequence stays off.
            s.screen->SetEnabled(false);

            auto* user = Object::CreateUI("UserPanel", root);
            s.success = Object::CreateUI("Success", user);
            s.success->SetActive(false);
            s.welcome = Object::CreateUI("Name", s.success)->AddComponent<engine::Text>();
            s.picture = Object::CreateUI("Picture", s.success)->AddComponent<engine::Image>();
            s.userPanel = user->AddComponent<UserUIHandler>();
            s.userPanel->parentPanel = s.success;
            s.userPanel->textName = s.welcome;
            s.userPanel->imgUser = s.picture;

            s.googleForm = Object::CreateUI("Google", s.panelLogin);
            s.googleButton = s.googleForm->AddComponent<engine::Button>();
            s.google = s.googleForm->AddComponent<GoogleAuthenticationHandler>();
            s.google->buttonPrompt = s.googleButton;
            s.google->onLogin.AddListener([&s] { ++s.googleLogins; });

            s.microsoftForm = Object::CreateUI("Microsoft", s.panelLogin);
            s.microsoftButton = s.microsoftForm->AddComponent<engine::Button>();
            s.microsoft = s.microsoftForm->AddComponent<MicrosoftAuthenticationHandler>();
            s.microsoft->buttonPrompt = s.microsoftButton;
            s.microsoft->onLogin.AddListener([&s] { ++s.microsoftLogins; });
        });
        // Nothing above connects the buttons to a sign-in; the forms do that themselves through
        // buttonPrompt. This frame gives the components their first run before a test presses
        // anything.
        harness.Step();
        return s;
    }

    nlohmann::json Users() { return CloudValue(DataSystem::GameUsersNode); }
    // Anything but an object counts as 0, so a node to which no student was ever written reads as
    // "no users". The refusal tests rely on that.
    size_t UserCount() {
        nlohmann::json users = Users();
        return users.is_object() ? users.size() : 0;
    }
    // Gives an empty string when nobody is current, so a test can compare the result directly
    // without looking for a null user first.
    std::string CurrentId() {
        const auto& user = CurrentUserData::CurrentGameUser();
        return user ? user->userId : std::string();
    }

    PictureServer pictures;
    LocalIdentityProvider googleIdp;
    // The Microsoft form signs in through the tenant "common" instead of a fixed one, so this
    // provider is set up for several tenants.
    LocalIdentityProvider microsoftIdp{{.multiTenant = true}};
    // The account does have a picture address. The empty userImgUrl expected in the student's
    // record therefore shows that the form leaves the picture out, not that there was none to
    // store.
    testsupport::IdentityAccount diego{.subject = "AAAAAAAAAAAAAAAAAAAAAIkzqFVrSaSaFHy782bbtaQ",
                                       .email = "diego.rios@halden.edu.co",
                                       .name = "Diego Ríos",
                                       .picture = "https://pictures.example/diego.png"};
    std::shared_ptr<FetchingBrowser> browser = std::make_shared<FetchingBrowser>();
    // Kept from the constructor for the test that makes a second Google device with the same
    // settings.
    platform::IdentityProviderSettings providerSettings;
    std::vector<std::unique_ptr<StartScene>> scenes;

    // Cleaned address, provider, and Google's id of the account / the service's id of the account.
    const std::string googleId = "lucia_gomez_halden_edu_co-Google-108234567890123456789";
    const std::string microsoftId = "diego_rios_halden_edu_co-Microsoft-" + AuthService::DeriveUserId("microsoft.com", diego.subject);
};

// -------------------------------------------------------------------------------------------------
// [SECTION] Google

TEST_F(FederatedSignInTest, ANewGoogleStudentGetsARecordWithPictureAGreetingAndIsSignedInToTheCloud) {
    // The cloud service has to be ready before a form is used. Without this call both forms only
    // log an error, as a later test shows.
    PrepareCloud();
    StartScene& s = Build();

    s.googleButton->Press();
    // The checks that follow run without further frames, except for the picture. The form
    // therefore has to log this text after the record is written, the current user is set and the
    // panels are switched.
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Sign In Successful."); }));

    EXPECT_TRUE(harness.Log().Contains("Calling SignIn"));
    nlohmann::json record = CloudValue("game_users/" + googleId);
    ASSERT_TRUE(record.is_object()) << Users().dump();
    EXPECT_EQ(UserCount(), 1u);
    EXPECT_EQ(record["userId"], googleId);
    EXPECT_EQ(record["userEmail"], "lucia.gomez@halden.edu.co");
    EXPECT_EQ(record["userName"], "Lucía Gómez");
    EXPECT_EQ(record["userImgUrl"], pictures.Url());
    // The key must be there and hold an empty string. Indexing a missing key would give a JSON
    // null, which does not equal "", so leaving the field out fails here as well.
    EXPECT_EQ(record["password"], "");
    EXPECT_EQ(CurrentId(), googleId);
    EXPECT_THAT(Store().GetString(KeyStorage::CURRENT_GAME_USER_S, ""), HasSubstr(googleId));
    EXPECT_EQ(s.welcome->text, "Welcome: Lucía Gómez!");
    EXPECT_TRUE(s.success->ActiveSelf());
    EXPECT_FALSE(s.panelLogin->ActiveSelf());
    EXPECT_FALSE(s.panelRegistration->ActiveSelf());
    EXPECT_EQ(s.googleLogins, 1);
    EXPECT_FALSE(s.googleButton->interactable);
    ASSERT_TRUE(AuthService::Instance().CurrentUser());
    // The provider entry carries the account's subject as Google gives it, the same digits that
    // end `googleId`. The Microsoft form uses an id derived by AuthService instead.
    EXPECT_EQ(AuthService::Instance().CurrentUser()->providerData.back().uid, "108234567890123456789");
    // The picture arrives on the user panel.
    ASSERT_TRUE(Until([&] { return s.picture->sprite != nullptr; }));
    EXPECT_EQ(s.picture->sprite->texture()->width(), 6);
}

TEST_F(FederatedSignInTest, TheSameGoogleAccountOnAnotherDeviceFindsItsRecordAndAddsNone) {
    PrepareCloud();
    StartScene& first = Build();
    first.google->AutoClick();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Sign In Successful."); }));
    // The histogram may be written after the success text is logged. Waiting for it lets the first
    // app run finish its work on the record before the state in memory is reset.
    ASSERT_TRUE(Until([&] { return CloudValue("game_users/" + googleId + "/DaysHistogram").is_object(); }));

    // Another device: its own Google provider, its own app run.
    GoogleAuthenticationHandler::SetProvider(NewGoogleDevice(providerSettings));
    CurrentUserData::ResetForTesting();
    // The next wait looks for the same text as the first one. With the old entries still in the
    // log it would end at once, before the second sign-in has done anything.
    harness.Log().Clear();
    StartScene& again = Build();
    again.google->AutoClick();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Sign In Successful."); }));

    EXPECT_EQ(UserCount(), 1u);
    EXPECT_EQ(CurrentId(), googleId);
    // A found student goes straight to the Logged panel and the whole SignUp panel is hidden. A
    // new student gets the success panel with the greeting instead.
    EXPECT_TRUE(again.panelLogged->ActiveSelf());
    EXPECT_FALSE(again.panelSignUp->ActiveSelf());
    EXPECT_FALSE(again.panelLogin->ActiveSelf());
    EXPECT_FALSE(again.panelRegistration->ActiveSelf());
    EXPECT_FALSE(again.success->ActiveSelf()) << "a found student gets no success panel";
    EXPECT_EQ(again.welcome->text, "");
    EXPECT_EQ(again.googleLogins, 1) << "the Google form raises onLogin for found students too";
    EXPECT_FALSE(again.googleButton->interactable);

    // The session of this app run signs in again without the browser.
    const int opened = browser->Opened();
    harness.Log().Clear();
    again.google->OnSignInSilently();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Sign In Successful."); }));
    EXPECT_TRUE(harness.Log().Contains("Calling SignIn Silently"));
    EXPECT_EQ(browser->Opened(), opened);
    // One from AutoClick() on this scene and one from the silent sign-in; the first scene's login
    // went into its own counter.
    EXPECT_EQ(again.googleLogins, 2);
    EXPECT_EQ(UserCount(), 1u);
}

TEST_F(FederatedSignInTest, SigningOutOfGoogleEndsTheSessionAndGamesSignInCarriesNoIdentityToken) {
    PrepareCloud();
    StartScene& s = Build();
    s.google->AutoClick();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Sign In Successful."); }));

    s.google->SignOutFromGoogle();
    // Signing out makes the provider forget its session, so a silent sign-in has nothing to work
    // with and has to end in SignInRequired instead of opening the browser.
    s.google->OnSignInSilently();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Got Error: SignInRequired no Google session is remembered on this device"); }));
    EXPECT_TRUE(harness.Log().Contains("Calling SignOut"));

    // Games sign-in: the record is found, but without an identity token the cloud refuses.
    s.google->OnGamesSignIn();
    // Only the start of the entry is compared, because the message after it is not part of what
    // this test fixes. The line break at the front belongs to the logged text.
    ASSERT_TRUE(Until([&] {
        for (const auto& line : harness.Log().Messages())
            if (line.starts_with("\nError code = InvalidToken Message = ")) return true;
        return false;
    }));
    EXPECT_TRUE(harness.Log().Contains("Calling Games SignIn"));
    // The single success text is from the first AutoClick(). The games sign-in still raises
    // onLogin, because that happens once the record is found and does not wait for the cloud's
    // answer: 1 + 0 for the failed silent sign-in + 1 makes the 2 below.
    EXPECT_EQ(harness.Log().Count("Sign In Successful."), 1u);
    EXPECT_EQ(s.googleLogins, 2);
    EXPECT_EQ(UserCount(), 1u);

    s.google->OnDisconnect();
    EXPECT_TRUE(harness.Log().Contains("Calling Disconnect"));
    // The token is revoked by a request to the provider, which takes some frames, so the result is
    // read from the provider's own list and not from the log.
    ASSERT_TRUE(Until([&] { return !googleIdp.RevokedTokens().empty(); }));
}

TEST_F(FederatedSignInTest, AFailedLookUpCreatesNothingAndTheStudentCanTryAgain) {
    PrepareCloud();
    StartScene& s = Build();
    // Set after PrepareCloud() and Build(), so that reads made during start-up cannot use it up
    // and the form's look-up is the one that fails. It covers one read only, which is why the
    // second try further down succeeds.
    db->SetFaultInjection({.failNextRead = "the disk is gone"});

    s.google->AutoClick();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Error"); }));
    // The checks below are about things that must not happen. A few more frames give a late
    // record, event or panel change the chance to appear before they run.
    harness.Step(5);

    EXPECT_EQ(UserCount(), 0u);
    EXPECT_EQ(CurrentId(), "");
    EXPECT_EQ(s.googleLogins, 0);
    EXPECT_TRUE(s.panelLogin->ActiveSelf());
    EXPECT_TRUE(s.googleButton->interactable);
    EXPECT_FALSE(harness.Log().Contains("Sign In Successful."));

    // The same form is used again without a new scene, so the failure must not have left it locked
    // or waiting.
    s.google->AutoClick();
    ASSERT_TRUE(Until([&] { return harness.Log().Contains("Sign In Successful."); }));
    EXPECT_EQ(UserCount(), 1u);
    EXPECT_EQ(s.googleLogins, 1);
}

// A new student's record that cannot be written is no account: the form says so and signs
// nobody in.
TEST_F(FederatedSignInTest, ARecordThatCannotBeWrittenIsShownAndSignsNobodyIn) {
    PrepareCloud();
    StartScene& s = Build();
    auto* advice = Object::CreateUI("Advice", s.panelLogin)->AddComponent<engine::Text>();
    // Build() leaves errorProvider unset, so the other tests run the form without a place for
    // messages. Here it gets one, because the text shown to the student is what the test waits
    // for.
    s.google->errorProvider = advice;
    // The look-up still works and finds nobody; the first write after it, that of the new record,
    // is the one that fails.
    db->SetFaultInjection({.failNextWrite = "the disk is full"});

    s.google->AutoClick();
    ASSERT_TRUE(Until([&] { return !advice->text.empty(); }));
    EXPECT_EQ(advice->text, platform::Content::Text("accounts.provider.notCreated"));
    harness.Step(5);
    EXPECT_EQ(UserCount(), 0u);
    EXPECT_EQ(CurrentId(), "");
    EXPECT_EQ(s.googleLogins, 0);
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    EXPECT_FALSE(s.success->ActiveSelf());
}

TEST_F(FederatedSignInTest, AnAnswerThatIsNoSignInErrorIsLoggedAsUnexpected) {
    PrepareCloud();
    StartScene& s = Build();

    // The form's callback is called directly, without provider or browser. The failure carries a
    // plain text and no sign-in status, which sends it down the branch for unexpected answers.
    s.google->OnAuthenticationFinished(engine::Result<platform::GoogleSignInUser>::Failure("abandoned"));

    EXPECT_TRUE(harness.Log().Contains("Got Unexpected Exception?!?abandoned"));
    EXPECT_EQ(s.googleLogins, 0);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Microsoft

TEST_F(FederatedSignInTest, ANewMicrosoftStudentGetsARecordWithoutPictureAndThePlainName) {
    PrepareCloud();
    StartScene& s = Build();

    s.microsoftButton->Press();
    // The form is hidden while the browser is open; the sign-in goes on.
    s.microsoftForm->SetActive(false);
    // Waits for the current user and not for a log text. The record, the panels and the onLogin
    // count are checked without further frames, so they have to be in place by the time the id
    // changes.
    ASSERT_TRUE(Until([&] { return CurrentId() == microsoftId; }));

    auto query = microsoftIdp.LastAuthorizeQuery();
    EXPECT_EQ(query["prompt"], "login") << "the student is always asked for credentials";
    EXPECT_EQ(microsoftIdp.LastTenant(), "common");
    EXPECT_THAT(query["scope"], HasSubstr("user.read"));
    EXPECT_TRUE(s.microsoft->sucess());
    EXPECT_EQ(s.microsoft->emailUser(), diego.email);
    EXPECT_EQ(s.microsoft->nameUser(), "Diego Ríos");
    // The form reports the id that the service derives from provider and subject, not the raw
    // subject. The same value ends the key of the record.
    EXPECT_EQ(s.microsoft->idMicrosoftUser(), AuthService::DeriveUserId("microsoft.com", diego.subject));
    nlohmann::json record = CloudValue("game_users/" + microsoftId);
    ASSERT_TRUE(record.is_object()) << Users().dump();
    EXPECT_EQ(record["userImgUrl"], "") << "no picture, whatever the provider says";
    EXPECT_EQ(record["userName"], "Diego Ríos");
    EXPECT_EQ(record["userEmail"], diego.email);
    EXPECT_EQ(s.welcome->text, "Diego Ríos");
    EXPECT_TRUE(s.success->ActiveSelf());
    EXPECT_FALSE(s.panelLogin->ActiveSelf());
    EXPECT_FALSE(s.panelRegistration->ActiveSelf());
    EXPECT_EQ(s.microsoftLogins, 1);
    EXPECT_FALSE(s.microsoftButton->interactable);
    EXPECT_THAT(Store().GetString(KeyStorage::CURRENT_GAME_USER_S, ""), HasSubstr(microsoftId));

    s.microsoft->LogOut();
    // No frame runs between the two calls, so LogOut() has to clear the service's user before it
    // returns.
    EXPECT_FALSE(AuthService::Instance().CurrentUser());
}

TEST_F(FederatedSignInTest, AFoundMicrosoftStudentBecomesCurrentWithoutOnLogin) {
    PrepareCloud();
    // This first run only creates the record that the second one is to find; its scene is not
    // looked at again.
    Build().microsoft->AutoClick();
    ASSERT_TRUE(Until([&] { return CloudValue("game_users/" + microsoftId + "/DaysHistogram").is_object(); }));
    CurrentUserData::ResetForTesting();
    int logged = 0;
    // Added after the first run has ended and before the second form is used, so a count of 1 can
    // only come from the second sign-in. A found Microsoft student raises no onLogin, which leaves
    // this event as the one to wait for.
    DataSystem::onLogged().AddListener([&] { ++logged; });

    StartScene& s = Build();
    s.microsoft->AutoClick();
    ASSERT_TRUE(Until([&] { return logged == 1; }));

    EXPECT_EQ(CurrentId(), microsoftId);
    EXPECT_EQ(UserCount(), 1u);
    EXPECT_EQ(s.microsoftLogins, 0);
    // This differs from the Google form, which raises onLogin and locks its button for found
    // students too.
    EXPECT_TRUE(s.microsoftButton->interactable);
    EXPECT_TRUE(s.panelLogged->ActiveSelf());
    EXPECT_FALSE(s.panelSignUp->ActiveSelf());
    EXPECT_FALSE(s.panelLogin->ActiveSelf());
    EXPECT_FALSE(s.panelRegistration->ActiveSelf());
    EXPECT_FALSE(s.success->ActiveSelf());
    EXPECT_EQ(s.welcome->text, "");
}

// -------------------------------------------------------------------------------------------------
// [SECTION] both forms

enum class Form { Google, Microsoft };

// One row of the refusal table: how the provider misbehaves, and the log entry by which the form
// has to answer. `name` becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct Refusal {
    const char* name;
    Form form;
    IdentityProviderBehaviour behaviour;
    // The Google form logs a refused sign-in as Info and the Microsoft form logs it as Error, so
    // the level is part of each row.
    engine::LogLevel level;
    const char* line; // the start of the form's log line
};

// The texts are beginnings of log entries. Those that end in a space stop after the error's code,
// so the row fixes the code but not the wording of the message behind it.
const Refusal kRefusals[] = {
    {"GoogleCancelled", Form::Google, {.answer = IdentityProviderBehaviour::Answer::AccessDenied}, engine::LogLevel::Info, "Canceled"},
    {"GoogleForgedState", Form::Google, {.answer = IdentityProviderBehaviour::Answer::ForgedState}, engine::LogLevel::Info,
     "Got Error: InvalidState "},
    {"GoogleForeignSignature", Form::Google, {.signWithForeignKey = true}, engine::LogLevel::Info, "Got Error: InvalidToken "},
    {"MicrosoftCancelled", Form::Microsoft, {.answer = IdentityProviderBehaviour::Answer::AccessDenied}, engine::LogLevel::Error,
     "SignInWithProviderAsync was canceled."},
    {"MicrosoftWrongAudience", Form::Microsoft, {.audience = "another-app"}, engine::LogLevel::Error,
     "SignInWithProviderAsync encountered an error: auth/InvalidToken: "},
};

// GoogleTest finds this overload through the namespace of Refusal, so it has to stay in the same
// one. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

struct FederatedRefusal : FederatedSignInTest, ::testing::WithParamInterface<Refusal> {};

TEST_P(FederatedRefusal, IsLoggedAndChangesNothing) {
    // Only the provider of the form under test is made to misbehave, before the sign-in starts;
    // the other keeps its normal answers.
    const Refusal& c = GetParam();
    (c.form == Form::Google ? googleIdp : microsoftIdp).SetBehaviour(c.behaviour);
    PrepareCloud();
    StartScene& s = Build();

    if (c.form == Form::Google) s.google->AutoClick();
    else s.microsoft->AutoClick();
    // Level and beginning have to match in the same entry, so the right text logged at the wrong
    // level does not end the wait.
    auto logged = [&] {
        for (const auto& line : harness.Log().Lines())
            if (line.level == c.level && line.message.starts_with(c.line)) return true;
        return false;
    };
    ASSERT_TRUE(Until(logged)) << ::testing::PrintToString(harness.Log().Messages());
    harness.Step(5);

    EXPECT_EQ(UserCount(), 0u);
    EXPECT_EQ(CurrentId(), "");
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    EXPECT_EQ(s.googleLogins + s.microsoftLogins, 0);
    EXPECT_TRUE(s.panelLogin->ActiveSelf());
    // Build() leaves the Login and Registro panels active and the success panel hidden, so these
    // three checks together say that the screen is as it was before the attempt.
    EXPECT_TRUE(s.panelRegistration->ActiveSelf());
    EXPECT_FALSE(s.success->ActiveSelf());
    EXPECT_TRUE(s.googleButton->interactable);
    EXPECT_TRUE(s.microsoftButton->interactable);
    EXPECT_FALSE(AuthService::Instance().CurrentUser());
    EXPECT_FALSE(s.microsoft->sucess());
}

// The row's name ends the test's name, as in
// Table/FederatedRefusal.IsLoggedAndChangesNothing/GoogleCancelled, so a single case can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Table, FederatedRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& testCase) { return std::string(testCase.param.name); });

TEST_F(FederatedSignInTest, BeforeTheCloudServiceIsReadyBothFormsOnlyLogAnError) {
    // PrepareCloud() is left out on purpose here: the service's auth() is still null when the
    // forms are used.
    StartScene& s = Build();

    s.google->AutoClick();
    s.microsoft->AutoClick();
    harness.Step(5);

    EXPECT_TRUE(harness.Log().Contains("Calling SignIn"));
    auto errors = harness.Log().Messages(engine::LogLevel::Error);
    // Exactly one error for each form, in the order in which they were clicked: Google first, then
    // Microsoft.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("Google sign-in is not possible yet"));
    EXPECT_THAT(errors[1], HasSubstr("Microsoft sign-in is not possible yet"));
    // Both forms have to give up before a provider's page is opened, so that a student is not
    // asked for credentials that could not be used.
    EXPECT_EQ(browser->Opened(), 0);
    EXPECT_EQ(CurrentId(), "");
    EXPECT_EQ(UserCount(), 0u);
    EXPECT_TRUE(s.panelLogin->ActiveSelf());
}

TEST_F(FederatedSignInTest, AFormIsConfiguredOnlyWhenItsProviderHasAClientId) {
    platform::Config& config = platform::Config::Instance();
    // The configuration is shared by the whole process. Removing the "signIn" branch clears the
    // entries of both providers at once, here and again at the end, so neither earlier settings
    // nor the ones made here affect another test.
    config.Unset("signIn");
    // The fixture has already given AuthService settings for both providers. That both answers are
    // still false shows that IsConfigured() goes by the configuration and not by the running
    // service.
    EXPECT_FALSE(GoogleAuthenticationHandler::IsConfigured());
    EXPECT_FALSE(MicrosoftAuthenticationHandler::IsConfigured());

    config.Set("signIn.google.clientId", "google-client");
    EXPECT_TRUE(GoogleAuthenticationHandler::IsConfigured());
    EXPECT_FALSE(MicrosoftAuthenticationHandler::IsConfigured());

    config.Set("signIn.microsoft.clientId", "microsoft-client");
    EXPECT_TRUE(MicrosoftAuthenticationHandler::IsConfigured());
    config.Unset("signIn");
}

#endif // CPPHTTPLIB_OPENSSL_SUPPORT
