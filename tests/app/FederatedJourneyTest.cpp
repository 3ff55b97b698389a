// A student signs in with Google, then (on another device) with Microsoft, through the real
// start-up scene, against two local OpenID providers standing in for Google and Microsoft and the
// embedded cloud database.

#include "accounts/DataSystem.h"
#include "accounts/GoogleAuthenticationHandler.h"
#include "app/SceneList.h"
#include "app/scenes/SceneNames.h"
#include "core/CurrentUserData.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/signin/AuthService.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/system/Config.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/signin/GoogleSignInProvider.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/support/FetchingBrowser.h"
#include "tests/platform/support/LocalIdentityProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace halden;
using namespace std::chrono_literals;
using engine::Object;

namespace {

class FederatedJourney : public ::testing::Test {
protected:
    FederatedJourney() {
        microsoftIdp.SetAccount({.subject = "AAAAAAAAAAAAAAAAAAAAAIkzqFVrSaSaFHy782bbtaQ",
                                 .email = "diego.rios@halden.edu.co",
                                 .name = "Diego Ríos",
                                 .picture = ""});
        auto db = platform::EmbeddedCloudDatabase::Open({.file = folder / "cloud.db"});
        EXPECT_TRUE(db.Ok());
        platform::CloudDatabase::SetInstance(db.Value());
        platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
        DataSystem::ResetForTesting();
        DataSystem::Install();

        platform::IdentityProviderSettings settings;
        settings.google = googleIdp.ConfigFor("google.com");
        settings.microsoft = microsoftIdp.ConfigFor("microsoft.com");
        settings.signInTimeout = 20s;
        settings.httpTimeout = 10s;
        platform::AuthService::SetInstance(
            std::make_unique<platform::AuthService>(platform::AuthServiceOptions{.settings = settings, .browser = browser}));
        GoogleAuthenticationHandler::SetProvider(std::make_shared<platform::GoogleSignInProvider>(
            platform::GoogleSignInProviderOptions{.settings = settings, .browser = browser}));
        // The scene shows a provider's button only when its client is set up.
        auto& config = platform::Config::Instance();
        config.Set("signIn.google.clientId", settings.google.clientId);
        config.Set("signIn.microsoft.clientId", settings.microsoft.clientId);
        config.Set("network.force", "lan");
    }
    ~FederatedJourney() override {
        auto& config = platform::Config::Instance();
        config.Unset("signIn.google.clientId");
        config.Unset("signIn.microsoft.clientId");
        config.Unset("network.force");
        GoogleAuthenticationHandler::SetProvider(nullptr);
        platform::AuthService::SetInstance(nullptr);
        platform::CloudDatabase::SetInstance(nullptr);
        DataSystem::ResetForTesting();
        CurrentUserData::ResetForTesting();
    }

    // A new run of the app on a device whose stored settings are `settingsFile`.
    std::unique_ptr<engine::testing::Harness> StartApp(const std::string& settingsFile) {
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folder / settingsFile));
        CurrentUserData::ResetForTesting();
        auto list = AppSceneList();
        return std::make_unique<engine::testing::Harness>(std::move(list), 0);
    }

    bool Until(engine::testing::Harness& app, const std::function<bool()>& done) {
        for (int i = 0; i < 40000; ++i) {
            if (done()) return true;
            app.Step();
            std::this_thread::sleep_for(200us);
        }
        return done();
    }

    static void Press(const char* path) {
        Object* o = Object::FindByName(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->Press();
    }

    nlohmann::json Users() {
        auto f = DataSystem::referenceDatabase().Child(DataSystem::GameUsersNode).GetValueAsync();
        EXPECT_TRUE(testsupport::DrainUntil(f));
        return f.Peek()->Ok() ? f.Peek()->Value().Value() : nlohmann::json();
    }

    testsupport::TempFolder folder;
    std::shared_ptr<testsupport::FetchingBrowser> browser = std::make_shared<testsupport::FetchingBrowser>();
    testsupport::LocalIdentityProvider googleIdp;
    testsupport::LocalIdentityProvider microsoftIdp{{.multiTenant = true}};
};

} // namespace

TEST_F(FederatedJourney, GoogleThenMicrosoftThroughTheStartUpScene) {
    {
        auto app = StartApp("device-1.db");
        ASSERT_TRUE(Until(*app, [] { return Object::FindByName("Canvas/PanelSignUp") && DataSystem::auth(); }));
        Press("Canvas/PanelSignUp/HaveAccount");
        app->Step();
        Press("Canvas/PanelLogin/Google");
        ASSERT_TRUE(Until(*app, [] { return CurrentUserData::CurrentGameUser() != nullptr; })) << "the Google sign-in never finished";
        const std::string id = CurrentUserData::CurrentGameUser()->userId;
        EXPECT_EQ(id.find("lucia_gomez_halden_edu_co-Google-"), 0u) << id;
        EXPECT_EQ(Object::FindByName("Canvas/PanelLogin"), nullptr) << "the sign-in form is closed";
        ASSERT_TRUE(Until(*app, [] { return Object::FindByName("Canvas/PanelLogged/Card/Hello") != nullptr; }));
        EXPECT_EQ(Object::FindByName("Canvas/PanelLogged/Card/Hello")->GetComponent<engine::Text>()->text, "Welcome: Lucía Gómez!");
        EXPECT_TRUE(Users().contains(id));
    }
    {
        auto app = StartApp("device-2.db");
        ASSERT_TRUE(Until(*app, [] { return Object::FindByName("Canvas/PanelSignUp") && DataSystem::auth(); }));
        Press("Canvas/PanelSignUp/HaveAccount");
        app->Step();  // the form starts on its first frame, as a student's tap comes later anyway
        Press("Canvas/PanelLogin/Microsoft");
        ASSERT_TRUE(Until(*app, [] { return CurrentUserData::CurrentGameUser() != nullptr; })) << "the Microsoft sign-in never finished";
        const std::string id = CurrentUserData::CurrentGameUser()->userId;
        EXPECT_EQ(id.find("diego_rios_halden_edu_co-Microsoft-"), 0u) << id;
        nlohmann::json users = Users();
        EXPECT_EQ(users.size(), 2u);
        EXPECT_EQ(users[id]["userImgUrl"], "") << "a Microsoft account brings no picture";
    }
}
