#pragma once
// The journey kit: the app's real scenes on a device of their own, driven as a student's finger
// drives them. Every journey test derives from journey::Device.
//
//   - a fresh device: a data folder with its settings file, the network on, Spanish (Colombia),
//     and a cloud database that outlives the device (a second device, or the same device after a
//     restart, finds the same cloud);
//   - a new run of the app on it (StartApp), a restart (Restart) or another device (NewDevice);
//   - taps at the element's place and typing through the real event system (the automation
//     driver), never by calling a button's handler, so an overlay that swallows taps is caught;
//   - waits for a scene, an element or a text, with a deadline instead of a fixed sleep;
//   - local services: a real SMTP server (UseLocalMailServer) or the outbox (UseOutbox), and two
//     local OpenID providers standing in for Google and Microsoft (UseLocalIdentityProviders).
//
// Settings changed with SetConfig are put back when the test ends.

#include "accounts/DataSystem.h"
#include "accounts/EmailSender.h"
#include "accounts/GoogleAuthenticationHandler.h"
#include "app/Driver.h"
#include "app/SceneList.h"
#include "app/scenes/SceneNames.h"
#include "core/CurrentUserData.h"
#include "core/GameUser.h"
#include "core/KeyMemory.h"
#include "core/KeyStorage.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/mail/OutboxMailSender.h"
#include "platform/mail/SmtpMailSender.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/signin/AuthService.h"
#include "platform/signin/GoogleSignInProvider.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/text/Culture.h"
#include "shell/SceneLoader.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/support/FetchingBrowser.h"
#include "tests/platform/support/LocalIdentityProvider.h"
#include "tests/platform/support/LocalSmtpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace journey {

using engine::Object;

// ---- look-ups (Object::FindByName finds only objects that are shown) ----

inline bool Shown(const std::string& path) { return Object::FindByName(path) != nullptr; }

template <class T>
T* Find(const std::string& path) {
    Object* o = Object::FindByName(path);
    EXPECT_NE(o, nullptr) << path << " is not shown";
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_TRUE(!o || c) << path << " has no " << typeid(T).name();
    return c;
}

inline std::string TextOf(const std::string& path) {
    auto* t = Find<engine::Text>(path);
    return t ? t->text : std::string("<missing>");
}

inline std::string SceneName() { return engine::SceneManager::ActiveSceneName(); }

// A secret made per run, so that no test password lives in the repository.
inline std::string RandomHex(size_t length) {
    std::random_device device;
    std::string out;
    while (out.size() < length) out += "0123456789abcdef"[device() % 16];
    return out;
}

// ---- the device ----

class Device : public ::testing::Test {
protected:
    static constexpr const char* kEmail = "lucia.gomez@halden.test";

    void SetUp() override {
        ::unsetenv("HALDEN_NETWORK");
        SetConfig("network.force", "lan");
        (void)platform::Culture::SetCurrent("es-CO");
        platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = temp / "data"}));
        ASSERT_NO_FATAL_FAILURE(OpenDevice("settings.db"));
    }

    void TearDown() override {
        driver.reset();
        app.reset();
        halden::EmailSender::SetMailSender(nullptr);
        halden::GoogleAuthenticationHandler::SetProvider(nullptr);
        platform::AuthService::SetInstance(nullptr);
        for (const auto& [key, value] : savedConfig_) {
            if (value) platform::Config::Instance().Set(key, *value);
            else platform::Config::Instance().Unset(key);
        }
        halden::DataSystem::ResetForTesting();
        halden::CurrentUserData::ResetForTesting();
        platform::CloudDatabase::SetInstance(nullptr);
        cloud.reset();
    }

    // A setting of halden.json for this test only.
    void SetConfig(const std::string& key, nlohmann::json value) {
        auto& config = platform::Config::Instance();
        if (!savedConfig_.contains(key)) {
            auto old = config.Get(key);
            savedConfig_[key] = old ? std::optional<nlohmann::json>(*old) : std::nullopt;
        }
        config.Set(key, std::move(value));
    }

    // The device as a new process of the app finds it: the settings file `settingsFile` (another
    // name is another device), the shared cloud database, and nothing of the last run in memory.
    void OpenDevice(const std::string& settingsFile) {
        driver.reset();
        app.reset();
        platform::CloudDatabase::SetInstance(nullptr);
        cloud.reset();
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(temp / "data" / settingsFile));
        auto opened = platform::EmbeddedCloudDatabase::Open({.file = temp / "cloud" / "cloud.db"});
        ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
        cloud = opened.Value();
        platform::CloudDatabase::SetInstance(cloud);
        platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
        halden::CurrentUserData::ResetForTesting();
        halden::KeyMemory::Clear();
        halden::DataSystem::ResetForTesting();
        halden::DataSystem::Install();
        logged = 0;
        halden::DataSystem::onLogged().AddListener([this] { ++logged; });
    }

    // A new run of the app on this device, from `firstScene`: the run's memory starts over, the
    // stored data stays.
    void StartApp(const char* firstScene = halden::scenes::Start) {
        driver.reset();
        app.reset();
        halden::SavedWhileAppOpen::ShowCoverPanels() = true;
        halden::SceneLoader::nameLastScene().clear();
        halden::CurrentUserData::ResetForTesting();
        halden::KeyMemory::Clear();
        auto list = halden::AppSceneList();
        int index = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == firstScene) index = int(i);
        app = std::make_unique<engine::testing::Harness>(std::move(list), index);
        driver = std::make_unique<halden::Driver>([this] {
            app->Step();
            return 1.0f / 60.0f;
        });
    }

    // The app closed and opened again on the same device.
    void Restart(const char* firstScene = halden::scenes::Start) {
        ASSERT_NO_FATAL_FAILURE(OpenDevice(settingsFile_));
        StartApp(firstScene);
    }
    // The app on another device (its own settings file), the same cloud.
    void NewDevice(const std::string& settingsFile) {
        settingsFile_ = settingsFile;
        ASSERT_NO_FATAL_FAILURE(OpenDevice(settingsFile));
    }

    // ---- waiting ----

    // Frames, with a little real time for the workers (cloud, mail, sign-in), until `done` holds.
    template <class Predicate>
    bool StepUntil(Predicate done, std::chrono::milliseconds deadline = testsupport::kDeadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool WaitForScene(const std::string& name) {
        return StepUntil([&] { return SceneName() == name; });
    }
    bool WaitUntilShown(const std::string& path) {
        return StepUntil([&] { return Shown(path); });
    }
    bool WaitForText(const std::string& path, const std::string& text) {
        return StepUntil([&] {
            Object* o = Object::FindByName(path);
            auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
            return t && t->text == text;
        });
    }

    // True when a line of the run's log holds `part`.
    bool LogHas(std::string_view part) const {
        for (const std::string& line : app->Log().Messages())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // ---- the finger ----

    // A driver command and its answer.
    nlohmann::json Do(const std::string& command) { return nlohmann::json::parse(driver->Execute(command)); }
    // A press and release at the element's place on the screen, through the event system.
    void Tap(const std::string& path) {
        nlohmann::json answer = Do("tap " + path);
        ASSERT_TRUE(answer["ok"].get<bool>()) << path << ": " << answer.dump();
    }
    // Focuses the text field and types `text` after what it holds.
    void Type(const std::string& path, const std::string& text) {
        nlohmann::json answer = Do("type " + path + " \"" + text + "\"");
        ASSERT_TRUE(answer["ok"].get<bool>()) << path << ": " << answer.dump();
    }
    // Opens the home menu's activities panel and taps the row `name`, first scrolling the list
    // up with the finger while the row lies below the list's visible part.
    void OpenActivity(const std::string& name) {
        Tap("Canvas/Home/More/Activities");
        const std::string row = "Canvas/PanelActivities/List/Viewport/Content/" + name;
        ASSERT_TRUE(WaitUntilShown(row));
        Object* list = Object::FindByName("Canvas/PanelActivities/List/Viewport");
        ASSERT_NE(list, nullptr);
        engine::RectTransform* viewport = list->GetRectTransform();
        auto bounds = [](engine::RectTransform* rt, float* bottom, float* top) {
            engine::LayoutRebuilder::RebuildAll();
            engine::Vector3 c[4];
            rt->GetWorldCorners(c);
            *bottom = std::min(c[0].y, c[2].y);
            *top = std::max(c[0].y, c[2].y);
        };
        for (int swipe = 0; swipe < 12; ++swipe) {
            float vb, vt, rb, rt;
            bounds(viewport, &vb, &vt);
            bounds(Object::FindByName(row)->GetRectTransform(), &rb, &rt);
            if (rb >= vb - 1 && rt <= vt + 1) break;
            // The y axis of the screen may point either way: swipe from the row's side of the
            // list towards the other side, slowly, so the list stops where the finger leaves it.
            engine::Vector3 c[4];
            viewport->GetWorldCorners(c);
            const float x = (c[0].x + c[2].x) / 2;
            const float near = (rt > vt) ? vt - (vt - vb) * 0.1f : vb + (vt - vb) * 0.1f;
            const float far = (rt > vt) ? vb + (vt - vb) * 0.4f : vt - (vt - vb) * 0.4f;
            nlohmann::json answer = Do("drag " + std::to_string(x) + " " + std::to_string(near) + " to " +
                                       std::to_string(x) + " " + std::to_string(far) + " 1");
            ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
            app->Step(60);
        }
        Tap(row);
    }
    // Empties the field, then types `text`.
    void Retype(const std::string& path, const std::string& text) {
        auto* field = Find<engine::InputField>(path);
        ASSERT_NE(field, nullptr);
        field->SetText("");
        ASSERT_NO_FATAL_FAILURE(Type(path, text));
    }

    // ---- the student ----

    // The record of a student who signed up earlier, in the cloud and as the device's signed-in
    // student.
    halden::UserPtr SignUpEarlier(const std::string& name, const std::string& email = kEmail) {
        auto user = halden::GameUser::Create();
        user->userName = name;
        user->userEmail = email;
        user->userId = halden::GameUser::CreateId(email, "Xy12", "Ts");
        user->dateLogin = "data";
        auto written = testsupport::Await(cloud->Root().Child("game_users").Child(user->userId).SetRawJsonValueAsync(user->ToJson()));
        EXPECT_TRUE(written.Ok()) << written.ErrorText();
        EXPECT_TRUE(platform::SettingsStore::Instance().SetString(halden::KeyStorage::CURRENT_GAME_USER_S, user->ToJson()).Ok());
        return user;
    }

    nlohmann::json CloudValue(const std::string& path) {
        auto snap = testsupport::Await(cloud->Root().Child(path).GetValueAsync());
        return snap.Ok() && snap.Value().Exists() ? snap.Value().Value() : nlohmann::json();
    }

    // The start-up screen shows the signed-in card at once and signs the student in behind it,
    // after a look at the cloud.
    void WaitForTheSignIn() {
        ASSERT_TRUE(WaitUntilShown("Canvas/PanelLogged/Card/Enter"));
        ASSERT_TRUE(StepUntil([] { return halden::CurrentUserData::CurrentGameUser() != nullptr; }));
    }

    // From the start-up screen, signed in without asking, into the menu past its cover and help.
    void EnterTheMenu() {
        ASSERT_NO_FATAL_FAILURE(WaitForTheSignIn());
        Tap("Canvas/PanelLogged/Card/Enter");
        ASSERT_NO_FATAL_FAILURE(PastTheMenuCovers());
    }
    void PastTheMenuCovers() {
        ASSERT_TRUE(WaitForScene(halden::scenes::Menu));
        ASSERT_TRUE(WaitUntilShown("Canvas/Portada/Close"));
        Tap("Canvas/Portada/Close");
        Tap("Canvas/Ayuda/Close");
    }

    // ---- local services ----

    // Mail goes to the outbox folder; the code is read from the sign-up screen's sender.
    void UseOutbox() {
        halden::EmailSender::SetMailSender(std::make_shared<platform::OutboxMailSender>(
            platform::OutboxMailSenderOptions{.folder = temp / "data" / "outbox", .senderAddress = "no-reply@halden.test"}));
    }

    // A real SMTP submission server on this machine (STARTTLS, login, a CA made here); false
    // (with the reason in `why`) when python3 with aiosmtpd is missing.
    bool UseLocalMailServer(std::string* why) {
        auto python = testsupport::PythonWithAiosmtpd(temp / "python.log");
        if (!python) {
            *why = "python3 with aiosmtpd (Debian's python3-aiosmtpd) is not installed";
            return false;
        }
        std::filesystem::create_directories(temp / "certificates");
        testsupport::MakeCertificates(temp / "certificates", certificates);
        if (::testing::Test::HasFatalFailure()) return false;
        mailServer = std::make_unique<testsupport::LocalSmtpServer>(*python, temp / "smtp", certificates, kMailAccount, smtpPassword,
                                                                    testsupport::LocalSmtpServer::Tls::StartTlsRequired);
        EXPECT_TRUE(mailServer->WaitUntilListening()) << mailServer->Log();
        halden::EmailSender::SetMailSender(std::make_shared<platform::SmtpMailSender>(MailSettings()));
        return true;
    }
    platform::MailSettings MailSettings() const {
        using namespace std::chrono_literals;
        return {.host = "127.0.0.1", .port = mailServer ? mailServer->Port() : 0, .account = kMailAccount,
                .senderAddress = "no-reply@halden.test", .password = smtpPassword, .caFile = certificates.ca.string(),
                .timeout = 20s};
    }

    // Google and Microsoft stand-ins on this machine, with the scene's buttons shown (a provider's
    // button shows only when its client id is set). `browser` follows the sign-in pages.
    void UseLocalIdentityProviders(std::shared_ptr<platform::SystemBrowser> browser = nullptr) {
        using namespace std::chrono_literals;
        if (!browser) browser = fetchingBrowser;
        googleIdp = std::make_unique<testsupport::LocalIdentityProvider>();
        microsoftIdp = std::make_unique<testsupport::LocalIdentityProvider>(testsupport::LocalIdentityProviderOptions{.multiTenant = true});
        platform::IdentityProviderSettings settings;
        settings.google = googleIdp->ConfigFor("google.com");
        settings.microsoft = microsoftIdp->ConfigFor("microsoft.com");
        settings.signInTimeout = 20s;
        settings.httpTimeout = 10s;
        platform::AuthService::SetInstance(
            std::make_unique<platform::AuthService>(platform::AuthServiceOptions{.settings = settings, .browser = browser}));
        halden::GoogleAuthenticationHandler::SetProvider(std::make_shared<platform::GoogleSignInProvider>(
            platform::GoogleSignInProviderOptions{.settings = settings, .browser = browser}));
        SetConfig("signIn.google.clientId", settings.google.clientId);
        SetConfig("signIn.microsoft.clientId", settings.microsoft.clientId);
    }

    static constexpr const char* kMailAccount = "bot@halden.test";

    testsupport::TempFolder temp;
    std::shared_ptr<platform::EmbeddedCloudDatabase> cloud;
    std::unique_ptr<engine::testing::Harness> app;
    std::unique_ptr<halden::Driver> driver;
    // How often the student was signed in (DataSystem::onLogged) since the device was opened.
    int logged = 0;

    testsupport::Certificates certificates;
    std::string smtpPassword = RandomHex(24);
    std::unique_ptr<testsupport::LocalSmtpServer> mailServer;

    std::shared_ptr<testsupport::FetchingBrowser> fetchingBrowser = std::make_shared<testsupport::FetchingBrowser>();
    // Started by UseLocalIdentityProviders.
    std::unique_ptr<testsupport::LocalIdentityProvider> googleIdp;
    std::unique_ptr<testsupport::LocalIdentityProvider> microsoftIdp;

private:
    std::string settingsFile_ = "settings.db";
    std::map<std::string, std::optional<nlohmann::json>> savedConfig_;
};

} // namespace journey
