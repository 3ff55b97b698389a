// A student signs up with an e-mail address through the real start-up scene, confirms it with the
// code that a real local SMTP server received (STARTTLS, login, a CA made by the test), starts the
// app again and is signed in without asking, then on a device without the app's data signs in by
// hand with the same address and password.

#include "tests/journey/Journey.h"

#include "accounts/PasswordHasher.h"

#include "engine/ui/Toggle.h"
#include "platform/content/Content.h"

#include <algorithm>
#include <regex>

using namespace halden;
using journey::Find;
using journey::Shown;
using journey::TextOf;

namespace {

const std::string kName = "Anita";
const std::string kStudentEmail = "ana.garcia@halden.test";
const std::string kPassword = "secreto1";

class SignUp : public journey::Device {
protected:
    // From the sign-up choice to the code step, with the mail handed to the sender in use.
    void FillTheSignUpFormAndSendTheCode(const std::string& email = kStudentEmail) {
        Tap("Canvas/PanelSignUp/CreateAccount");
        ASSERT_TRUE(WaitUntilShown("Canvas/PanelRegistration"));
        Type("Canvas/PanelRegistration/Name", kName);
        Type("Canvas/PanelRegistration/Email", email);
        Type("Canvas/PanelRegistration/Password", kPassword);
        EXPECT_FALSE(Find<engine::Button>("Canvas/PanelRegistration/SendCode")->IsInteractable()) << "the policy is not accepted yet";
        Tap("Canvas/PanelRegistration/PolicyLine/Policy");
        ASSERT_TRUE(Find<engine::Toggle>("Canvas/PanelRegistration/PolicyLine/Policy")->isOn());
        Tap("Canvas/PanelRegistration/SendCode");
        // The address is checked for an account first; then the code step opens.
        EXPECT_TRUE(WaitUntilShown("Canvas/PanelRegistration/Code"));
    }

    // The student types the code and taps the confirm button; the edit ends when the form goes,
    // which must not make a second account.
    void ConfirmTheCode(const std::string& code) {
        Retype("Canvas/PanelRegistration/Code/Sent/CodeField", code);
        Tap("Canvas/PanelRegistration/Code/Sent/Confirm");
    }
};

class SignUpJourney : public SignUp {
protected:
    void SetUp() override {
        SignUp::SetUp();
        std::string why;
        if (!UseLocalMailServer(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(SignUpJourney, SignUpWithTheMailedCodeThenSignedInAgainByItselfAndByHandOnAFreshDevice) {
    std::string userId;

    // ---- first run: sign up, confirmed by the mailed code ----
    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp")) << "nobody stored: the sign-up choice";
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode());

    ASSERT_TRUE(StepUntil([&] { return mailServer->Messages().size() == 1; })) << mailServer->Log();
    const nlohmann::json mail = mailServer->Messages()[0];
    EXPECT_EQ(mail["rcptTos"], nlohmann::json::array({kStudentEmail}));
    EXPECT_EQ(mail["subject"], "NÚMERO DE VERIFICACIÓN");
    EXPECT_TRUE(mail["tls"]);
    EXPECT_TRUE(mail["authenticated"]);
    std::smatch found;
    const std::string html = mail["html"].get<std::string>();
    ASSERT_TRUE(std::regex_search(html, found, std::regex(R"(> (\d{4})</ h2> )"))) << html;
    const std::string code = found[1];

    ASSERT_TRUE(WaitUntilShown("Canvas/PanelRegistration/Code/Sent")) << "the code step shows once the mail is sent";
    EXPECT_FALSE(Shown("Canvas/PanelRegistration/Code/Sending"));
    EXPECT_TRUE(CloudValue("game_users").is_null()) << "no account before the code";
    ConfirmTheCode(code);

    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; }));
    userId = CurrentUserData::CurrentGameUser()->userId;
    EXPECT_TRUE(userId.starts_with("ana_garcia_halden_test-Ts-")) << userId;
    EXPECT_TRUE(Shown("Canvas/PanelLogged"));
    EXPECT_FALSE(Shown("Canvas/PanelRegistration"));
    EXPECT_FALSE(Shown("Canvas/PanelSignUp"));
    ASSERT_TRUE(StepUntil([&] { return CloudValue("game_users/" + userId + "/logins") == 1; }));
    const nlohmann::json users = CloudValue("game_users");
    ASSERT_EQ(users.size(), 1u) << users.dump(2);
    const nlohmann::json& record = users.at(userId);
    EXPECT_EQ(record["userName"], kName);
    EXPECT_EQ(record["userEmail"], kStudentEmail);
    EXPECT_TRUE(PasswordHasher::VerifyPassword(kPassword, record["password"].get<std::string>()));
    EXPECT_EQ(logged, 1);

    // ---- the app starts again on the same device: signed in without asking ----
    Restart();
    ASSERT_TRUE(StepUntil([&] { return logged == 1; })) << "the stored student is signed in again";
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, userId);
    EXPECT_TRUE(Shown("Canvas/PanelLogged"));
    EXPECT_FALSE(Shown("Canvas/PanelSignUp"));
    EXPECT_EQ(TextOf("Canvas/PanelLogged/Card/UserName"), kName);
    ASSERT_TRUE(StepUntil([&] { return CloudValue("game_users/" + userId + "/logins") == 2; }));

    // ---- a device without the app's data: signing in by hand ----
    NewDevice("settings-fresh.db");
    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_FALSE(Shown("Canvas/PanelLogged"));
    Tap("Canvas/PanelSignUp/HaveAccount");
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelLogin"));
    Type("Canvas/PanelLogin/Email", kStudentEmail);
    Type("Canvas/PanelLogin/Password", kPassword);
    Tap("Canvas/PanelLogin/Enter");
    ASSERT_TRUE(StepUntil([&] { return logged == 1; })) << TextOf("Canvas/PanelLogin/Advice");
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, userId);
    EXPECT_TRUE(Shown("Canvas/PanelLogged"));
    EXPECT_FALSE(Shown("Canvas/PanelLogin"));
    EXPECT_EQ(TextOf("Canvas/PanelLogged/Card/UserName"), kName);
    EXPECT_NE(platform::SettingsStore::Instance().GetString(KeyStorage::CURRENT_GAME_USER_S).find(userId), std::string::npos)
        << "the new device keeps the student";
    ASSERT_TRUE(StepUntil([&] { return CloudValue("game_users/" + userId + "/logins") == 3; }));
    EXPECT_EQ(CloudValue("game_users").size(), 1u);
}

// The sign-up form writes "¡Bienvenido! <name>" on the user panel; the mail itself does not matter
// here, so it goes to the outbox and the code is read from the sender.
class SignUpWelcome : public SignUp {};

TEST_F(SignUpWelcome, TheSignedInPanelShowsTheWelcomeWithTheNameAfterSigningUp) {
    UseOutbox();
    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode());
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelRegistration/Code/Sent"));
    ConfirmTheCode(std::to_string(Find<EmailSender>("Canvas/PanelRegistration")->lastCode));
    ASSERT_TRUE(StepUntil([] { return CurrentUserData::CurrentGameUser() != nullptr; }));
    app->Step();

    ASSERT_TRUE(Shown("Canvas/PanelLogged"));
    std::vector<std::string> texts;
    for (engine::Text* t : engine::Object::FindByName("Canvas/PanelLogged")->GetComponentsInChildren<engine::Text>())
        texts.push_back(t->text);
    EXPECT_EQ(std::ranges::count(texts, "¡Bienvenido! " + kName), 1) << "the signed-in panel shows: " << ::testing::PrintToString(texts);
}

} // namespace

namespace {

// The mail cannot be sent: the student learns whether the address is theirs to check.
class MailFailureJourney : public SignUp {
protected:
    void SetUp() override {
        SignUp::SetUp();
        std::string why;
        if (!UseLocalMailServer(&why)) GTEST_SKIP() << why;
    }

    std::string FailText() {
        EXPECT_TRUE(WaitUntilShown("Canvas/PanelRegistration/Code/Fail")) << "the fail step never showed";
        return TextOf("Canvas/PanelRegistration/Code/Fail/Text");
    }
    std::vector<std::string> Warnings() { return app->Log().Messages(engine::LogLevel::Warning); }
};

} // namespace

TEST_F(MailFailureJourney, ARecipientTheServerRefusesGetsTheAddressAdvice) {
    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode("unknown.ana@halden.test"));
    EXPECT_EQ(FailText(), platform::Content::Text("start.code.fail"));
    EXPECT_TRUE(LogHas("Email error: the recipient address was refused by the mail server"));
    EXPECT_TRUE(app->Log().Contains("Email sent!"));
    EXPECT_TRUE(Warnings().empty()) << "the student's typing is no fault of the server: " << ::testing::PrintToString(Warnings());
}

TEST_F(MailFailureJourney, AMissingMailPasswordTellsTheStudentToTryLaterAndNamesTheSettingInAWarning) {
    // The app's own mail settings, as an operator writes them, without the password.
    EmailSender::SetMailSender(nullptr);
    const platform::MailSettings mail = MailSettings();
    SetConfig("mail.host", mail.host);
    SetConfig("mail.port", mail.port);
    SetConfig("mail.account", mail.account);
    SetConfig("mail.sender", mail.senderAddress);
    SetConfig("mail.caFile", mail.caFile);
    testsupport::ScopedEnv noPassword("HALDEN_SMTP_PASSWORD", nullptr);

    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode());
    EXPECT_EQ(FailText(), platform::Content::Text("start.code.failLater"));
    EXPECT_TRUE(LogHas("Email error: the mail server refused the login"));
    EXPECT_TRUE(app->Log().Contains("Email sent!"));
    bool named = false;
    for (const std::string& line : Warnings()) named |= line.find("HALDEN_SMTP_PASSWORD") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(Warnings());
    EmailSender::SetMailSender(nullptr);  // made from this test's settings
}

TEST_F(MailFailureJourney, ALoginTheServerRefusesTellsTheStudentToTryLater) {
    auto settings = MailSettings();
    settings.password = "not-the-password";
    EmailSender::SetMailSender(std::make_shared<platform::SmtpMailSender>(settings));
    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));
    ASSERT_NO_FATAL_FAILURE(FillTheSignUpFormAndSendTheCode());
    EXPECT_EQ(FailText(), platform::Content::Text("start.code.failLater"));
    EXPECT_FALSE(Warnings().empty()) << "what failed is logged as a warning";
}

TEST_F(SignUpWelcome, AnAddressTheMailCannotCarryIsRefusedWithTheAdviceNotChangedIntoAnother) {
    UseOutbox();
    StartApp();
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));
    Tap("Canvas/PanelSignUp/CreateAccount");
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelRegistration"));
    Type("Canvas/PanelRegistration/Name", kName);
    Type("Canvas/PanelRegistration/Password", kPassword);
    Tap("Canvas/PanelRegistration/PolicyLine/Policy");
    struct Case {
        const char* typed;
        bool accepted;
    };
    for (const Case& c : {Case{"josé.ñandú@ejemplo.es", false}, Case{"a b<c>@ejemplo.es", false}, Case{"jose.nandu@ejemplo.es", true}}) {
        Retype("Canvas/PanelRegistration/Email", c.typed);
        EXPECT_EQ(Find<engine::InputField>("Canvas/PanelRegistration/Email")->text(), c.typed) << "the field keeps what was typed";
        EXPECT_EQ(Find<engine::Button>("Canvas/PanelRegistration/SendCode")->IsInteractable(), c.accepted) << c.typed;
        EXPECT_EQ(TextOf("Canvas/PanelRegistration/Advice"), c.accepted ? "" : "El correo introducido no es válido") << c.typed;
    }
}
