// A student signs up with an e-mail address through the real start-up scene, confirms it with the
// code that a real local SMTP server received (STARTTLS, login, a CA made by the test), starts the
// app again and is signed in without asking, then on a device without the app's data signs in by
// hand with the same address and password.

#include "accounts/PasswordHasher.h"
#include "accounts/DataSystem.h"
#include "accounts/EmailSender.h"
#include "app/SceneList.h"
#include "app/scenes/SceneNames.h"
#include "core/CurrentUserData.h"
#include "core/KeyMemory.h"
#include "core/KeyStorage.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/system/AppFolders.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/system/Config.h"
#include "platform/text/Culture.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/mail/OutboxMailSender.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/settings/SettingsStore.h"
#include "platform/mail/SmtpMailSender.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shell/SceneLoader.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/support/LocalSmtpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <thread>

using namespace halden;
using engine::Object;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kName = "Anita";
const std::string kEmail = "ana.garcia@halden.test";
const std::string kPassword = "secreto1";

std::string RandomHex(size_t length) {
    std::random_device device;
    std::string out;
    while (out.size() < length) out += "0123456789abcdef"[device() % 16];
    return out;
}

// A new run of the app: the run's static state starts over, the stored data stays.
std::unique_ptr<engine::testing::Harness> StartApp(const char* firstScene) {
    SavedWhileAppOpen::ShowCoverPanels() = true;
    SceneLoader::nameLastScene().clear();
    auto list = AppSceneList();
    int index = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == firstScene) index = int(i);
    return std::make_unique<engine::testing::Harness>(std::move(list), index);
}

// Frames, with a little real time for the mail and cloud workers, until `done` holds.
template <class Predicate>
bool StepUntil(engine::testing::Harness& app, Predicate done, std::chrono::milliseconds deadline = testsupport::kDeadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Object::FindByName finds only objects that are shown.
bool Shown(const char* path) { return Object::FindByName(path) != nullptr; }

template <class T>
T* Find(const char* path) {
    Object* o = Object::FindByName(path);
    EXPECT_NE(o, nullptr) << path << " is not shown";
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_TRUE(!o || c) << path << " has no " << typeid(T).name();
    return c;
}

void Press(const char* path) {
    auto* b = Find<engine::Button>(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->IsInteractable()) << path;
    b->Press();
}

void Type(const char* path, const std::string& text) {
    auto* f = Find<engine::InputField>(path);
    ASSERT_NE(f, nullptr) << path;
    f->SetText(text);
}

std::string Label(const char* path) {
    auto* t = Find<engine::Text>(path);
    return t ? t->text : std::string("<missing>");
}

// The app on a device of its own: a data folder with its settings file and cloud database, the
// network forced on, and the run's static state reset by OpenDevice.
class AppOnDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("HALDEN_NETWORK");
        platform::Config::Instance().Set("network.force", "lan");
        platform::Config::Instance().Set("mail.pictureUrl", "https://pictures.halden.test/flowers.jpg");
        (void)platform::Culture::SetCurrent("es-CO");
        platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = temp / "data"}));
    }

    void TearDown() override {
        app.reset();
        EmailSender::SetMailSender(nullptr);
        platform::Config::Instance().Unset("network.force");
        platform::Config::Instance().Unset("mail.pictureUrl");
        DataSystem::ResetForTesting();
        CurrentUserData::ResetForTesting();
        platform::CloudDatabase::SetInstance(nullptr);
        cloud.reset();
    }

    // The device as a new process of the app finds it: the settings file `settingsFile`, the
    // cloud database file, and nothing of the last run in memory.
    void OpenDevice(const std::string& settingsFile) {
        platform::CloudDatabase::SetInstance(nullptr);
        cloud.reset();
        platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(temp / "data" / settingsFile));
        auto opened = platform::EmbeddedCloudDatabase::Open({.file = temp / "cloud" / "cloud.db"});
        ASSERT_TRUE(opened.Ok()) << opened.ErrorText();
        cloud = opened.Value();
        platform::CloudDatabase::SetInstance(cloud);
        platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
        CurrentUserData::ResetForTesting();
        KeyMemory::Clear();
        DataSystem::ResetForTesting();
        DataSystem::Install();
        DataSystem::onLogged().AddListener([this] { ++logged; });
        logged = 0;
    }

    nlohmann::json CloudValue(const std::string& path) {
        auto snap = testsupport::Await(cloud->Root().Child(path).GetValueAsync());
        return snap.Ok() && snap.Value().Exists() ? snap.Value().Value() : nlohmann::json();
    }

    // From the sign-up choice to the code step, with the mail handed to the sender in use.
    void FillTheSignUpFormAndSendTheCode() {
        Press("Canvas/PanelSignUp/CreateAccount");
        app->Step();  // the form's first frame: it starts following its fields
        ASSERT_TRUE(Shown("Canvas/PanelRegistration"));
        Type("Canvas/PanelRegistration/Name", kName);
        Type("Canvas/PanelRegistration/Email", kEmail);
        Type("Canvas/PanelRegistration/Password", kPassword);
        EXPECT_FALSE(Find<engine::Button>("Canvas/PanelRegistration/SendCode")->IsInteractable()) << "the policy is not accepted yet";
        Find<engine::Toggle>("Canvas/PanelRegistration/PolicyLine/Policy")->SetIsOn(true);
        Press("Canvas/PanelRegistration/SendCode");
        // The address is checked for an account first; then the code step opens.
        for (int i = 0; i < 4000 && !Shown("Canvas/PanelRegistration/Code"); ++i) {
            app->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(Shown("Canvas/PanelRegistration/Code"));
    }

    // The student taps the field, types the code and taps the confirm button; the edit ends when
    // the form goes, which must not make a second account.
    void ConfirmTheCode(const std::string& code) {
        Find<engine::InputField>("Canvas/PanelRegistration/Code/Sent/CodeField")->ActivateInputField();
        Type("Canvas/PanelRegistration/Code/Sent/CodeField", code);
        Press("Canvas/PanelRegistration/Code/Sent/Confirm");
    }

    testsupport::TempFolder temp;
    std::shared_ptr<platform::EmbeddedCloudDatabase> cloud;
    std::unique_ptr<engine::testing::Harness> app;
    int logged = 0;
};

class SignUpJourney : public AppOnDevice {
protected:
    void SetUp() override {
        AppOnDevice::SetUp();
        auto python = testsupport::PythonWithAiosmtpd(temp / "python.log");
        if (!python) GTEST_SKIP() << "python3 with aiosmtpd (Debian's python3-aiosmtpd) is not installed";
        fs::create_directories(temp / "certificates");
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeCertificates(temp / "certificates", certificates));
        server = std::make_unique<testsupport::LocalSmtpServer>(*python, temp / "smtp", certificates, kAccount, smtpPassword,
                                                                testsupport::LocalSmtpServer::Tls::StartTlsRequired);
        ASSERT_TRUE(server->WaitUntilListening()) << server->Log();
        EmailSender::SetMailSender(std::make_shared<platform::SmtpMailSender>(platform::MailSettings{
            .host = "127.0.0.1", .port = server->Port(), .account = kAccount, .senderAddress = "no-reply@halden.test",
            .password = smtpPassword, .caFile = certificates.ca.string(), .timeout = 20s}));
    }

    static constexpr const char* kAccount = "bot@halden.test";
    testsupport::Certificates certificates;
    // Made per run, so that no test password lives in the repository.
    std::string smtpPassword = RandomHex(24);
    std::unique_ptr<testsupport::LocalSmtpServer> server;
};

TEST_F(SignUpJourney, SignUpWithTheMailedCodeThenSignedInAgainByItselfAndByHandOnAFreshDevice) {
    std::string userId;

    // ---- first run: sign up, confirmed by the mailed code ----
    ASSERT_NO_FATAL_FAILURE(OpenDevice("settings.db"));
    app = StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil(*app, [] { return Shown("Canvas/PanelSignUp"); })) << "nobody stored: the sign-up choice";
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode());

    ASSERT_TRUE(StepUntil(*app, [&] { return server->Messages().size() == 1; })) << server->Log();
    const nlohmann::json mail = server->Messages()[0];
    EXPECT_EQ(mail["rcptTos"], nlohmann::json::array({kEmail}));
    EXPECT_EQ(mail["subject"], "NÚMERO DE VERIFICACIÓN");
    EXPECT_TRUE(mail["tls"]);
    EXPECT_TRUE(mail["authenticated"]);
    std::smatch found;
    const std::string html = mail["html"].get<std::string>();
    ASSERT_TRUE(std::regex_search(html, found, std::regex(R"(> (\d{4})</ h2> )"))) << html;
    const std::string code = found[1];

    ASSERT_TRUE(StepUntil(*app, [] { return Shown("Canvas/PanelRegistration/Code/Sent"); })) << "the code step shows once the mail is sent";
    EXPECT_FALSE(Shown("Canvas/PanelRegistration/Code/Sending"));
    EXPECT_TRUE(CloudValue("game_users").is_null()) << "no account before the code";
    ConfirmTheCode(code);

    ASSERT_TRUE(StepUntil(*app, [] { return CurrentUserData::CurrentGameUser() != nullptr; }));
    userId = CurrentUserData::CurrentGameUser()->userId;
    EXPECT_TRUE(userId.starts_with("ana_garcia_halden_test-Ts-")) << userId;
    EXPECT_TRUE(Shown("Canvas/PanelLogged"));
    EXPECT_FALSE(Shown("Canvas/PanelRegistration"));
    EXPECT_FALSE(Shown("Canvas/PanelSignUp"));
    ASSERT_TRUE(StepUntil(*app, [&] { return CloudValue("game_users/" + userId + "/logins") == 1; }));
    const nlohmann::json users = CloudValue("game_users");
    ASSERT_EQ(users.size(), 1u) << users.dump(2);
    const nlohmann::json& record = users.at(userId);
    EXPECT_EQ(record["userName"], kName);
    EXPECT_EQ(record["userEmail"], kEmail);
    EXPECT_TRUE(PasswordHasher::VerifyPassword(kPassword, record["password"].get<std::string>()));
    EXPECT_EQ(logged, 1);

    // ---- the app starts again on the same device: signed in without asking ----
    app.reset();
    ASSERT_NO_FATAL_FAILURE(OpenDevice("settings.db"));
    app = StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil(*app, [&] { return logged == 1; })) << "the stored student is signed in again";
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, userId);
    EXPECT_TRUE(Shown("Canvas/PanelLogged"));
    EXPECT_FALSE(Shown("Canvas/PanelSignUp"));
    EXPECT_EQ(Label("Canvas/PanelLogged/Card/UserName"), kName);
    ASSERT_TRUE(StepUntil(*app, [&] { return CloudValue("game_users/" + userId + "/logins") == 2; }));

    // ---- a device without the app's data: signing in by hand ----
    app.reset();
    ASSERT_NO_FATAL_FAILURE(OpenDevice("settings-fresh.db"));
    app = StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil(*app, [] { return Shown("Canvas/PanelSignUp"); }));
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_FALSE(Shown("Canvas/PanelLogged"));
    Press("Canvas/PanelSignUp/HaveAccount");
    app->Step();
    Type("Canvas/PanelLogin/Email", kEmail);
    Type("Canvas/PanelLogin/Password", kPassword);
    Press("Canvas/PanelLogin/Enter");
    ASSERT_TRUE(StepUntil(*app, [&] { return logged == 1; })) << Label("Canvas/PanelLogin/Advice");
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, userId);
    EXPECT_TRUE(Shown("Canvas/PanelLogged"));
    EXPECT_FALSE(Shown("Canvas/PanelLogin"));
    EXPECT_EQ(Label("Canvas/PanelLogged/Card/UserName"), kName);
    EXPECT_NE(platform::SettingsStore::Instance().GetString(KeyStorage::CURRENT_GAME_USER_S).find(userId), std::string::npos)
        << "the new device keeps the student";
    ASSERT_TRUE(StepUntil(*app, [&] { return CloudValue("game_users/" + userId + "/logins") == 3; }));
    EXPECT_EQ(CloudValue("game_users").size(), 1u);
}

// The sign-up form writes "¡Bienvenido! <name>" on the user panel; the mail itself does not matter
// here, so it goes to the outbox and the code is read from the sender.
class SignUpWelcome : public AppOnDevice {};

TEST_F(SignUpWelcome, TheSignedInPanelShowsTheWelcomeWithTheNameAfterSigningUp) {
    EmailSender::SetMailSender(std::make_shared<platform::OutboxMailSender>(
        platform::OutboxMailSenderOptions{.folder = temp / "data" / "outbox", .senderAddress = "no-reply@halden.test"}));
    ASSERT_NO_FATAL_FAILURE(OpenDevice("settings.db"));
    app = StartApp(scenes::Start);
    ASSERT_TRUE(StepUntil(*app, [] { return Shown("Canvas/PanelSignUp"); }));
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode());
    ASSERT_TRUE(StepUntil(*app, [] { return Shown("Canvas/PanelRegistration/Code/Sent"); }));
    ConfirmTheCode(std::to_string(Find<EmailSender>("Canvas/PanelRegistration")->lastCode));
    ASSERT_TRUE(StepUntil(*app, [] { return CurrentUserData::CurrentGameUser() != nullptr; }));
    app->Step();

    ASSERT_TRUE(Shown("Canvas/PanelLogged"));
    std::vector<std::string> texts;
    for (engine::Text* t : Object::FindByName("Canvas/PanelLogged")->GetComponentsInChildren<engine::Text>()) texts.push_back(t->text);
    EXPECT_EQ(std::ranges::count(texts, "¡Bienvenido! " + kName), 1) << "the signed-in panel shows: " << ::testing::PrintToString(texts);
}

} // namespace
