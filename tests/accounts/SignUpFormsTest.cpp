// The e-mailed code, the sign-up and sign-in forms and the show-password button, each built with
// only the objects it needs, against the embedded cloud database and an outbox folder on disk.
//
// Sections: helpers · e-mailed code · sign-up form · confirmation by the mailed code · sign-in
// form · show-password button.

#include "accounts/PasswordHasher.h"
#include "platform/content/Content.h"
#include "accounts/StudentLogName.h"
#include <sodium.h>
#include "engine/core/Background.h"
#include "AccountsFixture.h"

#include "accounts/ButtonShowPassword.h"
#include "accounts/EmailSender.h"
#include "accounts/EmailSenderUIHandler.h"
#include "accounts/ManualLoginHandler.h"
#include "accounts/ManualRegisterHandler.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "core/KeyStorage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/system/Config.h"
#include "platform/mail/OutboxMailSender.h"
#include "platform/content/Content.h"
#include "platform/system/ManualClock.h"

#include <algorithm>
#include <fstream>

using namespace halden;
using engine::Button;
using engine::InputField;
using engine::Object;
using engine::Text;
using engine::Toggle;
using halden::testing::AccountsFixture;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// Helpers

const std::string kPictureUrl = "https://pictures.halden.test/flowers.jpg";
const std::string kWrongCredentials = "El correo o la contraseña no son correctos";

// The verification mail's HTML for `code`, written out piece by piece.
std::string ExpectedBody(int code) {
    // The decoded mail is compared with this text byte for byte, so the blanks between the pieces
    // and the closing tags count as they stand. A change to the sender's template has to be
    // repeated here.
    return "<img src=\"" + kPictureUrl + "\" alt=\"Flowers in Chania\" width=\"460\"height=\"200\"> " +
           " <br> " +
           "<h2 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \"> " +
           std::to_string(code) + "</ h2> " +
           " <h3 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \">"
           " es tu código de verificación</ h3> ";
}

// Binary mode keeps the CR LF pairs as they are on every platform, and ReadMail searches for
// exactly those pairs. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// With the error code passed in, an outbox folder that does not exist yet gives an empty list
// instead of an exception. Directory order is unspecified, so the paths are sorted to give a
// stable result.
std::vector<fs::path> MailsIn(const fs::path& outbox) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(outbox, ec))
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A mail of the outbox: its headers, and its body decoded from quoted-printable.
struct OutboxMail {
    std::string headers;
    std::string html;
};

// Headers and body part at the first empty line. The headers keep their last CR LF, so a search
// for a whole line such as "\r\nTo: ...\r\n" also finds the final header. Line ends at the end of
// the body are stripped after decoding, because the expected HTML has none.
OutboxMail ReadMail(const fs::path& file) {
    const std::string raw = ReadFile(file);
    const size_t split = raw.find("\r\n\r\n");
    OutboxMail mail{raw.substr(0, split + 2), {}};
    const std::string body = split == std::string::npos ? std::string() : raw.substr(split + 4);
    // Each "=" starts either a soft line break, which vanishes, or two hex digits for one byte. So
    // "c=C3=B3digo" becomes "código", with the two bytes C3 and B3 joined into one letter. The
    // index moves on by two here and by one in the loop, which passes the whole three-character
    // sequence. An "=" with too little text behind it is dropped.
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '=') {
            mail.html += body[i];
        } else if (body.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;  // soft line break
        } else if (i + 2 < body.size()) {
            mail.html += char(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    while (mail.html.ends_with("\r\n")) mail.html.resize(mail.html.size() - 2);
    return mail;
}

// A single-line text field with its label, as the forms have them.
InputField* MakeField(Object* parent, const std::string& name, InputField::ContentType type = InputField::ContentType::Standard) {
    // The label is a child object of its own, because the field draws into it. The show-password
    // test reads the mask there, while text() keeps returning what was typed.
    Object* o = Object::CreateUI(name, parent);
    auto* field = o->AddComponent<InputField>();
    field->textComponent = Object::CreateUI("Text", o)->AddComponent<Text>();
    field->contentType = type;
    return field;
}

// The image sits on the button's own object and is also its target graphic. The show-password test
// relies on this when it fetches the button's own picture with GetComponent.
Button* MakeButton(Object* parent, const std::string& name) {
    Object* o = Object::CreateUI(name, parent);
    auto* image = o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

// Starting inactive makes a later ActiveSelf() meaningful: when it is true, something other than
// the set-up has shown the object.
Object* MakeHidden(Object* parent, const std::string& name) {
    Object* o = Object::CreateUI(name, parent);
    o->SetActive(false);
    return o;
}

// The student finishes editing a field: it had the focus and loses it.
void EndEdit(InputField* field) {
    // Set the text before calling this, since it only moves the focus. The assertion leaves just
    // this helper when the field takes no focus, so the calling test goes on with the failure
    // recorded.
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused()) << field->GetObject()->name;
    field->DeactivateInputField();
}

// The start-up screen and the user panel that the forms switch. The start-up screen's own
// sequence (cloud check, network watch) is switched off: these tests drive the forms alone.
struct StartScreens {
    // These are plain pointers to objects of the loaded scene, which the struct does not own. They
    // hold only until the harness loads another scene.
    RegistrationAuthUIHandler* start = nullptr;
    UserUIHandler* user = nullptr;
    Object* logged = nullptr;
    Object* signUp = nullptr;
    Text* userName = nullptr;
};

// Either panel may be null: the sign-up tests pass no login panel and the sign-in tests no
// registration panel. Call it inside the load callback, so that the handlers are wired before the
// first frame is stepped. Both handlers share the same name label and logged-in panel.
StartScreens MakeStartScreens(Object* canvas, Object* registration, Object* login) {
    StartScreens s;
    s.logged = MakeHidden(canvas, "PanelLogged");
    s.userName = Object::CreateUI("UserName", s.logged)->AddComponent<Text>();
    s.signUp = MakeHidden(canvas, "PanelSignUp");
    s.start = canvas->AddComponent<RegistrationAuthUIHandler>();
    // Disabled before any frame has run, so its own sequence does not get a first turn. The panels
    // are still assigned below, because the tests look at them to see what a successful sign-in
    // shows and hides.
    s.start->SetEnabled(false);
    s.start->panelRegistration = registration;
    s.start->panelLogin = login;
    s.start->panelLogged = s.logged;
    s.start->panelSignUp = s.signUp;
    s.start->textUserName = s.userName;
    s.user = canvas->AddComponent<UserUIHandler>();
    s.user->parentPanel = s.logged;
    s.user->textName = s.userName;
    return s;
}

// Gives each test an outbox folder of its own in place of a real mail service. The picture address
// and the mail sender are set process-wide, not on an object, so the destructor takes both back
// and the next test does not inherit them.
class SignUpFormsTest : public AccountsFixture {
protected:
    SignUpFormsTest() {
        platform::Config::Instance().Set("mail.pictureUrl", kPictureUrl);
        // The outbox member is declared further down but is already built here, since members are
        // initialised before the constructor body runs. Its path comes from the base fixture's
        // folder, which exists even earlier.
        UseOutbox(outbox);
    }
    ~SignUpFormsTest() override {
        EmailSender::SetMailSender(nullptr);
        platform::Config::Instance().Unset("mail.pictureUrl");
    }

    // Replaces the sender for the sendings that follow, also when a scene is already built. The
    // failed-sending test uses this to point a ready screen at a folder that cannot be created.
    static void UseOutbox(const fs::path& folder) {
        EmailSender::SetMailSender(std::make_shared<platform::OutboxMailSender>(
            platform::OutboxMailSenderOptions{.folder = folder, .senderAddress = "no-reply@halden.test"}));
    }

    // Returns the matches in log order, so comparing the result with a list checks the text, the
    // number and the sequence of the lines at once.
    std::vector<std::string> LogLinesStartingWith(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& line : harness.Log().Messages())
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    const fs::path outbox = folder / "outbox";
};

// ---------------------------------------------------------------------------------------------
// E-mailed code

struct CodeScreen {
    // The pointers lead into the scene that Build loads. The three counters belong to the test
    // itself and stay readable after that scene is gone.
    EmailSender* mail = nullptr;
    EmailSenderUIHandler* screen = nullptr;
    InputField* code = nullptr;
    Button* submit = nullptr;
    Object *sending = nullptr, *sent = nullptr, *fail = nullptr, *correct = nullptr, *incorrect = nullptr;
    Text* incorrectText = nullptr;
    int tried = 0, sentCount = 0, failed = 0;
};

class EmailCode : public SignUpFormsTest {
protected:
    // The sign-up screen's mail sender and its code screen with the five steps it shows.
    CodeScreen& Build() {
        // Everything is wired inside the load callback, and the one frame stepped afterwards gives
        // the components their first turn before a test drives them.
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            s.mail = canvas->AddComponent<EmailSender>();
            Object* codePanel = Object::CreateUI("Code", canvas);
            s.code = MakeField(codePanel, "CodeField");
            s.submit = MakeButton(codePanel, "Confirm");
            s.sending = MakeHidden(codePanel, "Sending");
            s.sent = MakeHidden(codePanel, "Sent");
            s.fail = MakeHidden(codePanel, "Fail");
            s.correct = MakeHidden(codePanel, "Correct");
            s.incorrect = MakeHidden(codePanel, "Incorrect");
            s.screen = codePanel->AddComponent<EmailSenderUIHandler>();
            s.screen->btnSubmitCode = s.submit;
            s.screen->inputFieldCode = s.code;
            s.screen->emailHandler = s.mail;
            s.screen->imageSending = s.sending;
            s.screen->imageCode = s.sent;
            s.screen->imageFail = s.fail;
            s.screen->imageCodeCorrect = s.correct;
            s.screen->imageCodeIncorrect = s.incorrect;
            s.incorrectText = Object::CreateUI("Text", s.incorrect)->AddComponent<Text>();
            s.screen->textIncorrect = s.incorrectText;
            // The counters listen to the sender directly, not through the code screen. They
            // therefore go on counting while the screen is hidden, which lets a test wait for the
            // end of a sending that the screen does not follow.
            s.mail->onTrySendEmail.AddListener([this] { ++s.tried; });
            s.mail->onEmailSended.AddListener([this] { ++s.sentCount; });
            s.mail->onEmailSendFailed.AddListener([this] { ++s.failed; });
        });
        harness.Step();
        return s;
    }

    // The typed code as the code screen judges it: true for the "correct" step.
    bool ScreenAccepts(const std::string& typed) {
        s.code->SetText(typed);
        s.submit->Press();
        // The two flags must differ, so this fails when both verdicts show and also when neither
        // does. Repeated calls thereby check that a press clears the verdict of the press before
        // it.
        EXPECT_NE(s.correct->ActiveSelf(), s.incorrect->ActiveSelf()) << "exactly one verdict shows";
        return s.correct->ActiveSelf();
    }

    CodeScreen s;
};

TEST_F(EmailCode, TheMailIsTheFivePiecesWithTheCodeAndASuccessfulSendingShowsTheCodeStep) {
    Build();
    s.mail->SendVerfication("ana.garcia@halden.test");
    EXPECT_EQ(s.mail->kReceiverEmailAddress, "ana.garcia@halden.test");
    // The attempt is reported within the call itself, so the counter and the sending step are
    // checked without running a frame. The result arrives later and has to be pumped for.
    EXPECT_EQ(s.tried, 1);
    EXPECT_TRUE(s.sending->ActiveSelf());
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == 1; }));

    auto mails = MailsIn(outbox);
    ASSERT_EQ(mails.size(), 1u);
    OutboxMail mail = ReadMail(mails[0]);
    EXPECT_EQ(mail.html, ExpectedBody(s.mail->lastCode));
    // The line break before the name ties the match to the start of a header line, and the one
    // behind it rules out a longer address. The subject has letters outside ASCII, so it is
    // expected as an encoded word, and the failure message carries the readable text.
    EXPECT_NE(mail.headers.find("\r\nTo: ana.garcia@halden.test\r\n"), std::string::npos) << mail.headers;
    EXPECT_NE(mail.headers.find("\r\nSubject: =?UTF-8?B?TsOaTUVSTyBERSBWRVJJRklDQUNJw5NO?=\r\n"), std::string::npos)
        << "NÚMERO DE VERIFICACIÓN\n" << mail.headers;
    EXPECT_NE(mail.headers.find("Content-Type: text/html; charset=UTF-8\r\n"), std::string::npos) << mail.headers;

    EXPECT_TRUE(s.sent->ActiveSelf());
    EXPECT_FALSE(s.fail->ActiveSelf());
    EXPECT_EQ(s.failed, 0);
    EXPECT_EQ(LogLinesStartingWith("Email sent!"), std::vector<std::string>{"Email sent!"});
    EXPECT_TRUE(LogLinesStartingWith("Email error").empty());
    // Four digits alone could turn up by chance in an unrelated log line. The code is therefore
    // searched together with the tag that follows it in the mail, which catches a logged mail
    // body.
    for (const std::string& line : harness.Log().Messages())
        EXPECT_EQ(line.find(std::to_string(s.mail->lastCode) + "</ h2>"), std::string::npos) << "no code in the log: " << line;
}

TEST_F(EmailCode, CodesHaveFourDigitsFrom1000To9998) {
    Build();
    // Of the 8999 possible codes, 1000 lie below 2000 and 998 above 9000. Two hundred draws miss
    // one of these ends with a chance of about (8/9) to the power of 200, roughly 6e-11. Fewer
    // sendings would make the two range checks below fail now and then.
    constexpr int kSendings = 200;
    // The start values lie outside the range on the far side, so the first code drawn replaces
    // both of them.
    int lowest = 10000, highest = 0;
    for (int i = 0; i < kSendings; ++i) {
        s.mail->SendVerfication("ana@halden.test");
        lowest = std::min(lowest, int(s.mail->lastCode));
        highest = std::max(highest, int(s.mail->lastCode));
    }
    EXPECT_GE(lowest, 1000);
    EXPECT_LE(highest, 9998);
    // Drawn over the whole range, not from a corner of it (each bound fails by chance with
    // a probability below 1e-10).
    EXPECT_LT(lowest, 2000);
    EXPECT_GT(highest, 9000);
    // A failed sending does not raise this counter, so reaching 200 also shows that no sending was
    // lost while so many were under way together.
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == kSendings; }));
}

TEST_F(EmailCode, OfTwoQuickSendingsOnlyTheSecondCodeIsAccepted) {
    Build();
    s.mail->SendVerfication("ana@halden.test");
    const int32_t first = s.mail->lastCode;
    // Both are under way at once; a second code equal to the first would prove nothing.
    do s.mail->SendVerfication("ana@halden.test");
    while (s.mail->lastCode == first);
    const int32_t second = s.mail->lastCode;
    // The loop above repeats when the second draw equals the first, so the number of sendings is
    // not fixed at two. The test waits for as many answers as there were attempts.
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == s.tried; }));
    EXPECT_EQ(s.failed, 0);

    // The sender is asked first and then the screen, with the old code before the new one each
    // time. The old code costs two attempts at most, well under the five that would use the new
    // code up.
    EXPECT_FALSE(s.mail->CheckIntroducedCodeIsCorrect(std::to_string(first)));
    EXPECT_TRUE(s.mail->CheckIntroducedCodeIsCorrect(std::to_string(second)));
    EXPECT_FALSE(ScreenAccepts(std::to_string(first)));
    EXPECT_TRUE(ScreenAccepts(std::to_string(second)));

    // The files come in name order, which need not be the order of sending, and a repeated draw
    // can add a further mail. The loop therefore only asks whether each of the two bodies turns up
    // somewhere.
    bool firstMailed = false, secondMailed = false;
    for (const fs::path& file : MailsIn(outbox)) {
        const std::string html = ReadMail(file).html;
        firstMailed |= html == ExpectedBody(first);
        secondMailed |= html == ExpectedBody(second);
    }
    EXPECT_TRUE(firstMailed && secondMailed) << "each sending mails its own code";
}

TEST_F(EmailCode, TheTypedCodeIsReadAsADecimalInteger) {
    Build();
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Leading zeros and blanks around the number do not matter: " 04821 " reads as 4821. Anything
    // else beside the digits refuses the entry, be it a letter, a blank in the middle or a decimal
    // point, and so does an entry without digits. "48O1" holds the letter O, not a zero.
    const Case cases[] = {
        {"4821", true},   {"04821", true},  {"0004821", true}, {" 4821", true},   {"4821  ", true},
        {" 04821 ", true}, {"4822", false},  {"482", false},    {"48210", false},  {"4821a", false},
        {"a4821", false}, {"48 21", false}, {"48O1", false},   {"4821.0", false}, {"", false},
        {"   ", false},
    };
    for (const Case& c : cases) {
        // A fresh code for each case: wrong entries use up a code's attempts.
        s.mail->SendVerfication("ana@halden.test");
        // Set after the sending, because the sending draws a random code of its own and would
        // overwrite an earlier value. The table can then be written against one known number.
        s.mail->lastCode = 4821;
        EXPECT_EQ(s.mail->CheckIntroducedCodeIsCorrect(c.typed), c.accepted) << "'" << c.typed << "'";
        EXPECT_EQ(ScreenAccepts(c.typed), c.accepted) << "the code screen, '" << c.typed << "'";
    }
}

// The clock is put in place before the code is made, so the making and the judging read the same
// time. Ownership passes to SetInstance, and the raw pointer kept here serves only to move the
// time while that clock is installed. The clock that was there before is handed back on the last
// line.
TEST_F(EmailCode, ACodeExpiresFifteenMinutesAfterItWasMadeAndThenANewOneMustBeSent) {
    auto* clock = new platform::ManualClock(platform::DateTime(2026, 3, 2, 10, 0, 0));
    auto previous = platform::Clock::SetInstance(std::unique_ptr<platform::Clock>(clock));
    Build();
    s.mail->SendVerfication("ana@halden.test");
    const std::string code = std::to_string(s.mail->lastCode);
    // The two steps stand one second on either side of the limit: 14:59 is still accepted and
    // 15:01 is not. The exact moment of fifteen minutes is left open by this test.
    clock->Advance(std::chrono::minutes(14) + std::chrono::seconds(59));
    EXPECT_EQ(s.mail->JudgeCode(code), EmailSender::Verdict::Correct);
    clock->Advance(std::chrono::seconds(2));
    EXPECT_EQ(s.mail->JudgeCode(code), EmailSender::Verdict::Expired);
    EXPECT_FALSE(ScreenAccepts(code));
    EXPECT_EQ(s.incorrectText->text, platform::Content::Text("start.code.expired"));

    s.mail->SendVerfication("ana@halden.test");
    EXPECT_TRUE(ScreenAccepts(std::to_string(s.mail->lastCode))) << "a new code is valid again";
    // The new code was made at 10:15:01 by this clock, so at 9:00 its age is negative. That has to
    // count as expired; otherwise setting the clock back would lengthen a code's life.
    clock->Set(platform::DateTime(2026, 3, 2, 9, 0, 0));
    EXPECT_EQ(s.mail->JudgeCode(std::to_string(s.mail->lastCode)), EmailSender::Verdict::Expired) << "a clock set back";
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == 2; }));
    platform::Clock::SetInstance(std::move(previous));
}

TEST_F(EmailCode, FiveWrongCodesUseUpTheCodeAndOnlyANewSendingHelps) {
    Build();
    s.mail->SendVerfication("ana@halden.test");
    const int32_t right = s.mail->lastCode;
    // Gives five different codes that stay between 1000 and 9998 and never equal the right one.
    // For 4821 they are 4822 to 4826. For 9998 the remainder wraps to 0, so they are 1000 to 1004.
    auto wrong = [&](int i) { return std::to_string(1000 + (right - 1000 + 1 + i) % 8999); };
    for (int i = 0; i < 5; ++i) {
        // The same text judged twice (the end of editing, then the button) is one attempt; the
        // fifth says at once that a new code is needed.
        const bool last = i == 4;
        EXPECT_EQ(s.mail->JudgeCode(wrong(i)), last ? EmailSender::Verdict::NoAttemptsLeft : EmailSender::Verdict::Wrong);
        EXPECT_FALSE(ScreenAccepts(wrong(i)));
        EXPECT_EQ(s.incorrectText->text, platform::Content::Text(last ? "start.code.noAttemptsLeft" : "start.code.incorrect"))
            << "attempt " << i + 1;
    }
    // The attempts are counted against the code, not against the text typed. Once five are gone
    // even the right code is refused, and the screen names the used-up attempts instead of calling
    // the entry wrong.
    EXPECT_EQ(s.mail->JudgeCode(std::to_string(right)), EmailSender::Verdict::NoAttemptsLeft);
    EXPECT_FALSE(ScreenAccepts(std::to_string(right))) << "the right code after five wrong ones";
    EXPECT_EQ(s.incorrectText->text, platform::Content::Text("start.code.noAttemptsLeft"));

    s.mail->SendVerfication("ana@halden.test");
    EXPECT_TRUE(ScreenAccepts(std::to_string(s.mail->lastCode)));
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == 2; }));
}

TEST_F(EmailCode, AFailedSendingShowsTheFailStepNeverTheCodeStepAndLogsTheErrorThenSent) {
    Build();
    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // the sending starts. A folder cannot be created beneath a plain file, which makes the failure
    // certain without touching permissions.
    std::ofstream(folder / "blocker") << "a file where the outbox's parent folder should be";
    UseOutbox(folder / "blocker" / "outbox");

    s.mail->SendVerfication("ana@halden.test");
    ASSERT_TRUE(PumpUntil([&] { return s.failed == 1; }));
    // Five more frames give a mistaken success event the time to arrive. Without them the zero
    // below could just mean that it had not come yet.
    harness.Step(5);
    EXPECT_EQ(s.sentCount, 0);
    EXPECT_TRUE(s.sending->ActiveSelf());
    EXPECT_TRUE(s.fail->ActiveSelf());
    EXPECT_FALSE(s.sent->ActiveSelf());

    std::vector<std::string> mailLines;
    for (const std::string& line : harness.Log().Messages())
        if (line.starts_with("Email")) mailLines.push_back(line);
    // The size is asserted first because the lines are then read by index. The log ends with
    // "Email sent!" here although the sending failed, so that line marks the end of an attempt and
    // does not prove success.
    ASSERT_EQ(mailLines.size(), 2u) << ::testing::PrintToString(mailLines);
    EXPECT_TRUE(mailLines[0].starts_with("Email error: ")) << mailLines[0];
    EXPECT_NE(mailLines[0].find("cannot create the outbox folder"), std::string::npos) << mailLines[0];
    EXPECT_EQ(mailLines[1], "Email sent!");

    // The code was kept before the sending started: it is still the one the screen expects.
    EXPECT_TRUE(ScreenAccepts(std::to_string(s.mail->lastCode)));
}

TEST_F(EmailCode, TheMailLinesAreWrittenAlsoWhenTheSignUpScreenIsGoneBeforeTheAnswer) {
    Build();
    s.mail->SendVerfication("ana@halden.test");
    // From here on the pointers in s lead into a scene that has been replaced. The test therefore
    // waits on the log and reads only its own counter, and must not touch s.mail or s.screen.
    harness.Load([](engine::Scene&) {});  // the student left the screen
    EXPECT_TRUE(PumpUntil([&] { return !LogLinesStartingWith("Email sent!").empty(); }));
    EXPECT_EQ(s.tried, 1);
}

TEST_F(EmailCode, AHiddenCodeScreenNoLongerFollowsTheSendings) {
    Build();
    // Only the screen's object is switched off, while the sender sits on the canvas and goes on
    // working. Switching it on again must make it follow new sendings, which the second half
    // checks with the same two steps.
    s.screen->GetObject()->SetActive(false);
    s.mail->SendVerfication("ana@halden.test");
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == 1; }));
    EXPECT_FALSE(s.sending->ActiveSelf());
    EXPECT_FALSE(s.sent->ActiveSelf());

    s.screen->GetObject()->SetActive(true);
    s.mail->SendVerfication("ana@halden.test");
    ASSERT_TRUE(PumpUntil([&] { return s.sentCount == 2; }));
    EXPECT_TRUE(s.sending->ActiveSelf());
    EXPECT_TRUE(s.sent->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// Sign-up form

struct SignUpScreen {
    // The sender, the code field, the confirm button and the code panel stay null when the form is
    // built without confirmation. The two counters keep their values if a test builds the screen
    // again.
    ManualRegisterHandler* form = nullptr;
    Object* registration = nullptr;
    InputField *name = nullptr, *email = nullptr, *password = nullptr, *code = nullptr;
    Toggle* policy = nullptr;
    Text* advice = nullptr;
    Button* sendCode = nullptr;
    Button* confirm = nullptr;
    Button* offerSignIn = nullptr;
    EmailSender* mail = nullptr;
    Object* codePanel = nullptr;
    StartScreens screens;
    int logins = 0, mailed = 0;
};

class SignUpForm : public SignUpFormsTest {
protected:
    // None leaves out the mail sender and the code screen, which is enough for tests that only
    // watch the button and the advice.
    enum class Confirmation { ByMailedCode, None };

    SignUpScreen& Build(Confirmation confirmation) {
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            s.registration = Object::CreateUI("PanelRegistration", canvas);
            s.name = MakeField(s.registration, "Name");
            s.email = MakeField(s.registration, "Email", InputField::ContentType::EmailAddress);
            s.password = MakeField(s.registration, "Password", InputField::ContentType::Password);
            s.policy = Object::CreateUI("Policy", s.registration)->AddComponent<Toggle>();
            s.advice = Object::CreateUI("Advice", s.registration)->AddComponent<Text>();
            s.sendCode = MakeButton(s.registration, "SendCode");
            s.form = s.registration->AddComponent<ManualRegisterHandler>();
            s.form->buttonPrompt = s.sendCode;
            s.form->nameField = s.name;
            s.form->emailField = s.email;
            s.form->passwordField = s.password;
            s.form->togglePolices = s.policy;
            s.form->errorText = s.advice;
            s.offerSignIn = MakeButton(s.registration, "OfferSignIn");
            s.form->buttonOfferSignIn = s.offerSignIn;
            s.form->onLogin.AddListener([this] { ++s.logins; });
            if (confirmation == Confirmation::ByMailedCode) {
                s.mail = s.registration->AddComponent<EmailSender>();
                s.mail->onEmailSended.AddListener([this] { ++s.mailed; });
                // The code screen lies outside the form here, so that it stays usable after the
                // form is hidden and a late confirmation can be tried.
                s.codePanel = MakeHidden(canvas, "Code");
                s.code = MakeField(s.codePanel, "CodeField", InputField::ContentType::IntegerNumber);
                s.confirm = MakeButton(s.codePanel, "Confirm");
                // These assignments switch the form to two steps: its button mails a code and
                // opens the code panel, and the account waits for the right code. The code can
                // reach the form by the end of editing or by the confirm button.
                s.form->needConfirmation = true;
                s.form->sixDigitCodeField = s.code;
                s.form->emailSender = s.mail;
                s.form->panelCode = s.codePanel;
                s.form->buttonConfirm = s.confirm;
                // As the sign-up scene wires its confirm button.
                s.confirm->onClick.AddListener(s.form, [field = engine::Ref<InputField>(s.code)](ManualRegisterHandler& h) {
                    // The reference is tested before use, so a click without a field behind it
                    // submits nothing.
                    if (field) h.SubmitWithCode(field->text());
                });
            }
            s.screens = MakeStartScreens(canvas, s.registration, nullptr);
        });
        harness.Step();
        return s;
    }

    // The policy goes first and the password last. Advice appears only after all three fields were
    // typed in, so the final call is the one that has the full set of values to judge.
    void Fill(const std::string& name, const std::string& email, const std::string& password, bool policy) {
        s.policy->SetIsOn(policy);
        s.name->SetText(name);
        s.email->SetText(email);
        s.password->SetText(password);
    }

    SignUpScreen s;
};

TEST_F(SignUpForm, TheButtonIsPressableOnlyWhenEveryRuleHoldsAndTheAdviceNamesTheLastFailingRule) {
    const std::string shortPassword = "La clave es demasiado corta";
    const std::string shortName = "El nombre es demasiado corto";
    const std::string badAddress = "El correo introducido no es válido";
    const std::string noPolicy = "Tienes que aceptar las políticas de privacidad";
    struct Case {
        const char* name;
        const char* email;
        const char* password;
        bool policy;
        bool pressable;
        std::string advice;
    };
    // The rows fix both the limits and the precedence. Six characters are enough for a password
    // and four for a name, counted as characters and not bytes. When several rules fail, the
    // advice follows the order password, name, address, policy and keeps the last: a short name
    // with a bad address reports the address, and a missing consent outranks everything.
    const Case cases[] = {
        {"Anita", "ana@halden.edu", "secreto", true, true, ""},
        {"Anit", "a@b.c", "123456", true, true, ""},
        {"Anita", "ana@halden.edu", "12345", true, false, shortPassword},
        {"Anita", "ana@halden.edu", "ñññññ", true, false, shortPassword},  // five characters, ten bytes
        {"Ana", "ana@halden.edu", "secreto", true, false, shortName},
        {"Añé", "ana@halden.edu", "secreto", true, false, shortName},  // three characters, five bytes
        {"Anita", "ana@halden", "secreto", true, false, badAddress},
        {"Anita", "ana.halden.edu", "secreto", true, false, badAddress},
        {"Ana", "ana@halden.edu", "12345", true, false, shortName},
        {"Ana", "ana@halden", "12345", true, false, badAddress},
        {"Anita", "ana@halden.edu", "secreto", false, false, noPolicy},
        {"Ana", "ana@halden", "12345", false, false, noPolicy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.email + " / " + c.password + (c.policy ? " / policy" : ""));
        // The screen is built anew for each row, because fields remember that they were typed in
        // and old advice would otherwise carry over.
        Build(Confirmation::None);
        EXPECT_FALSE(s.sendCode->IsInteractable()) << "nothing typed yet";
        Fill(c.name, c.email, c.password, c.policy);
        EXPECT_EQ(s.sendCode->IsInteractable(), c.pressable);
        EXPECT_EQ(s.advice->text, c.advice);
    }
}

TEST_F(SignUpForm, NoAdviceIsShownBeforeAllThreeFieldsWereTypedIn) {
    Build(Confirmation::None);
    s.name->SetText("Ana");
    s.email->SetText("ana@halden");
    // Switching the consent on and off makes the form judge its values twice while the password is
    // still untouched. The advice must stay empty even so.
    s.policy->SetIsOn(true);
    s.policy->SetIsOn(false);
    EXPECT_EQ(s.advice->text, "");
    EXPECT_FALSE(s.sendCode->IsInteractable());

    s.password->SetText("1");
    EXPECT_EQ(s.advice->text, "Tienes que aceptar las políticas de privacidad");
    s.name->SetText("Anita");
    s.email->SetText("ana@halden.edu");
    s.password->SetText("secreto");
    s.policy->SetIsOn(true);
    EXPECT_EQ(s.advice->text, "");
    EXPECT_TRUE(s.sendCode->IsInteractable());
    s.password->SetText("");
    EXPECT_EQ(s.advice->text, "La clave es demasiado corta") << "an emptied field counts as typed in";
    EXPECT_FALSE(s.sendCode->IsInteractable());
}

// ---------------------------------------------------------------------------------------------
// Confirmation by the mailed code

TEST_F(SignUpForm, TheButtonMailsACodeAndOnlyTheRightCodeCreatesOneAccountAndSignsTheStudentIn) {
    Build(Confirmation::ByMailedCode);
    Fill("Anita", "ana.garcia@halden.edu", "secreto1", true);
    ASSERT_TRUE(s.sendCode->IsInteractable());
    s.sendCode->Press();
    // The button is blocked within the press itself, so a second press cannot start another check
    // while the first waits for the cloud.
    EXPECT_FALSE(s.sendCode->IsInteractable()) << "waiting while the address is checked";
    ASSERT_TRUE(PumpUntil([&] { return s.codePanel->ActiveSelf(); })) << "the code screen opens once the address is free";
    ASSERT_TRUE(PumpUntil([&] { return s.mailed == 1; }));
    auto mails = MailsIn(outbox);
    ASSERT_EQ(mails.size(), 1u);
    const int32_t code = s.mail->lastCode;
    EXPECT_EQ(ReadMail(mails[0]).html, ExpectedBody(code));
    EXPECT_NE(ReadMail(mails[0]).headers.find("\r\nTo: ana.garcia@halden.edu\r\n"), std::string::npos);
    EXPECT_TRUE(CloudValue("game_users").is_null()) << "mailing a code creates nothing";

    // A wrong code, by the end of editing and by the confirm button.
    s.code->SetText(std::to_string(code == 9998 ? 1000 : code + 1));
    // The wrong code is submitted by both routes, and the twenty frames that follow give an
    // account written by mistake the time to show up. The code is one higher than the right one,
    // or 1000 when that would leave the range.
    EndEdit(s.code);
    s.confirm->Press();
    harness.Step(20);
    EXPECT_TRUE(CloudValue("game_users").is_null());
    EXPECT_EQ(s.logins, 0);
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_TRUE(s.registration->ActiveSelf());
    EXPECT_FALSE(s.screens.logged->ActiveSelf());

    // The right one: the end of editing and then the confirm button both report it.
    s.code->SetText(std::to_string(code));
    EndEdit(s.code);
    s.confirm->Press();
    EndEdit(s.code);
    // The wait ends at one record or more, and the exact number is checked after twenty further
    // frames. Three submissions of the right code were made, so a doubled account must fail the
    // size check rather than hang the wait.
    ASSERT_TRUE(PumpUntil([&] { return CloudValue("game_users").size() >= 1 && CurrentUserData::CurrentGameUser(); }));
    harness.Step(20);
    nlohmann::json users = CloudValue("game_users");
    ASSERT_EQ(users.size(), 1u) << users.dump(2);
    const nlohmann::json& record = users.begin().value();
    EXPECT_EQ(record["userName"], "Anita");
    EXPECT_EQ(record["userEmail"], "ana.garcia@halden.edu");
    // The id starts with the address, its dots and at sign turned into underscores, followed by
    // the "-Ts-" part. The record is stored under that same id, so key and field must agree.
    EXPECT_TRUE(record["userId"].get<std::string>().starts_with("ana_garcia_halden_edu-Ts-")) << record["userId"];
    EXPECT_EQ(record["userId"], users.begin().key());
    EXPECT_TRUE(PasswordHasher::VerifyPassword("secreto1", record["password"].get<std::string>()));
    EXPECT_TRUE(record["password"].get<std::string>().starts_with("$argon2id$"));

    EXPECT_EQ(s.logins, 1);
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, users.begin().key());
    // Signing in also saves the user on the device, and the id inside the saved text shows that it
    // is the account just created.
    EXPECT_TRUE(Store().GetString(KeyStorage::CURRENT_GAME_USER_S).find(users.begin().key()) != std::string::npos);
    EXPECT_TRUE(s.screens.logged->ActiveSelf());
    EXPECT_EQ(s.screens.userName->text, "¡Bienvenido! Anita");
    EXPECT_FALSE(s.registration->ActiveSelf());
}

TEST_F(SignUpForm, ASecondManualSignUpForAnAddressIsRefusedWithTheSignInOffered) {
    auto existing = GameUser::Create();
    existing->userName = "Ana";
    existing->userEmail = "ana@halden.edu";
    existing->password = "secreto1";
    ASSERT_TRUE(Pump(DataSystem::InsertManualUser(existing, "Ts")).Ok());
    Build(Confirmation::ByMailedCode);
    EXPECT_FALSE(s.offerSignIn->GetObject()->ActiveSelf());
    // Typed with other capitals than the stored address, so the refusal also proves that the check
    // for a taken address ignores letter case.
    Fill("Anita", "Ana@Halden.edu", "otraclave1", true);
    s.sendCode->Press();
    ASSERT_TRUE(PumpUntil([&] { return !s.advice->text.empty(); }));
    EXPECT_EQ(s.advice->text, platform::Content::Text("accounts.signUp.addressTaken"));
    EXPECT_TRUE(s.offerSignIn->GetObject()->ActiveSelf());
    EXPECT_FALSE(s.codePanel->ActiveSelf()) << "no code is mailed";
    harness.Step(20);
    EXPECT_EQ(s.mailed, 0);
    EXPECT_EQ(CloudValue("game_users").size(), 1u);
    EXPECT_EQ(s.logins, 0);

    // Another address is free again.
    s.email->SetText("ana.maria@halden.edu");
    // Editing the address withdraws the offer at once, without a frame in between, since the
    // refusal applied only to the address before.
    EXPECT_FALSE(s.offerSignIn->GetObject()->ActiveSelf());
    s.sendCode->Press();
    ASSERT_TRUE(PumpUntil([&] { return s.mailed == 1; }));
}

// An address with characters the database does not take in a name still makes its account, and
// a record that cannot be written is no account: the student is told, nothing is signed in.
TEST_F(SignUpForm, EveryAcceptedAddressMakesAnAccountAndAFailedWriteIsShown) {
    Build(Confirmation::ByMailedCode);
    Fill("Anita", "ana#1$x@halden.edu", "secreto1", true);
    ASSERT_TRUE(s.sendCode->IsInteractable());
    platform::FaultInjection faults;
    faults.failNextWrite = "network down";
    s.sendCode->Press();
    ASSERT_TRUE(PumpUntil([&] { return s.mailed == 1; }));
    // The fault is armed only after the code was mailed, so the write it breaks is the one for the
    // account and nothing earlier can use it up. It strikes once: the second try below succeeds
    // without clearing it.
    db->SetFaultInjection(faults);
    s.code->SetText(std::to_string(s.mail->lastCode));
    s.confirm->Press();
    ASSERT_TRUE(PumpUntil([&] { return s.advice->text == platform::Content::Text("accounts.signUp.notCreated"); }));
    EXPECT_EQ(s.logins, 0);
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_FALSE(s.screens.logged->ActiveSelf());
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    EXPECT_TRUE(CloudValue("game_users").is_null());
    EXPECT_TRUE(s.registration->ActiveSelf()) << "back on the form";

    // Tried again with a new code, the account is made; its id holds no refused character.
    s.sendCode->Press();
    // The counter runs on from the first sending, so two means that the second mail went out.
    // Reading lastCode before that could pick up the old code.
    ASSERT_TRUE(PumpUntil([&] { return s.mailed == 2; }));
    s.code->SetText(std::to_string(s.mail->lastCode));
    s.confirm->Press();
    ASSERT_TRUE(PumpUntil([&] { return s.logins == 1; }));
    nlohmann::json users = CloudValue("game_users");
    ASSERT_EQ(users.size(), 1u);
    // The characters #, $, @ and the dot each become an underscore in the id, because it serves as
    // a database key. The address field is a value, not a key, and keeps what was typed.
    EXPECT_TRUE(users.begin().key().starts_with("ana_1_x_halden_edu-Ts-")) << users.begin().key();
    EXPECT_EQ(users.begin().value()["userEmail"], "ana#1$x@halden.edu");
}

TEST_F(SignUpForm, TheCodeConfirmsOnlyTheAddressItWasMailedTo) {
    Build(Confirmation::ByMailedCode);
    Fill("Anita", "ana.garcia@halden.edu", "secreto1", true);
    s.sendCode->Press();
    ASSERT_TRUE(PumpUntil([&] { return s.mailed == 1; }));
    const int32_t code = s.mail->lastCode;
    // The address is changed after the sending: the code no longer confirms it.
    s.email->SetText("otra.persona@halden.edu");
    s.code->SetText(std::to_string(code));
    EndEdit(s.code);
    harness.Step(20);
    EXPECT_TRUE(CloudValue("game_users").is_null());
    EXPECT_EQ(s.logins, 0);
}

// ---------------------------------------------------------------------------------------------
// Sign-in form

struct SignInScreen {
    ManualLoginHandler* form = nullptr;
    Object* login = nullptr;
    InputField *email = nullptr, *password = nullptr;
    Text* advice = nullptr;
    Button* enter = nullptr;
    StartScreens screens;
    int logins = 0;
};

class SignInForm : public SignUpFormsTest {
protected:
    SignInScreen& Build() {
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            s.login = Object::CreateUI("PanelLogin", canvas);
            s.email = MakeField(s.login, "Email", InputField::ContentType::EmailAddress);
            s.password = MakeField(s.login, "Password", InputField::ContentType::Password);
            s.advice = Object::CreateUI("Advice", s.login)->AddComponent<Text>();
            s.enter = MakeButton(s.login, "Enter");
            s.form = s.login->AddComponent<ManualLoginHandler>();
            s.form->buttonPrompt = s.enter;
            s.form->emailField = s.email;
            s.form->passwordField = s.password;
            s.form->errorText = s.advice;
            s.form->errorWrongCredentials = kWrongCredentials;
            s.form->onLogin.AddListener([this] { ++s.logins; });
            s.screens = MakeStartScreens(canvas, nullptr, s.login);
            // Shown from the start, so that a successful sign-in has something to hide and the
            // check on this panel means something.
            s.screens.signUp->SetActive(true);
        });
        harness.Step();
        return s;
    }

    // Types the credentials, presses the button and waits for the cloud's answer.
    void SignIn(const std::string& email, const std::string& password) {
        s.email->SetText(email);
        s.password->SetText(password);
        ASSERT_TRUE(s.enter->IsInteractable()) << email;
        // The log keeps the lines of earlier sign-ins, so the number is taken before the press and
        // the wait is for one more. Merely looking for the line would let a second call return
        // before its own query was answered.
        const size_t answered = harness.Log().Count("entra");
        s.enter->Press();
        ASSERT_TRUE(PumpUntil([&] { return harness.Log().Count("entra") > answered; })) << "the query never answered";
        // The passwords are checked in the background; the answer lands a frame later.
        ASSERT_TRUE(PumpUntil([&] { return engine::Background::PendingCount() == 0; }));
        harness.Step(3);
    }

    // A record as the sign-up form writes it; answers once it is in the cloud.
    UserPtr Insert(const std::string& name, const std::string& email, const std::string& password) {
        // The password goes in as plain text, and InsertManualUser is the same route the other
        // accounts here take. These checks do not stop the helper, since GoogleTest's fatal
        // assertions work only in functions that return nothing.
        auto u = GameUser::Create();
        u->userName = name;
        u->userEmail = email;
        u->password = password;
        u->dateLogin = "data";
        EXPECT_TRUE(Pump(DataSystem::InsertManualUser(u, "Ts")).Ok());
        EXPECT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/userEmail") == email; }));
        return u;
    }

    // A record written as it stands (a provider's account, an older password form).
    void Write(const nlohmann::json& record) {
        // Goes past InsertManualUser and stores the record under its own userId, so the password
        // field reaches the cloud exactly as given. The record must therefore hold a userId.
        auto written = Pump(db->Root().Child("game_users").Child(record["userId"].get<std::string>()).SetRawJsonValueAsync(record.dump()));
        ASSERT_TRUE(written.Ok()) << written.ErrorText();
    }

    SignInScreen s;
};

TEST_F(SignInForm, TheButtonIsPressableWithAPasswordAndAnAddressWithAtSignAndDot) {
    struct Case {
        const char* email;
        const char* password;
        bool pressable;
    };
    // One character is enough for the password here, as the length rule belongs to the sign-up
    // form. The address needs both an at sign and a dot.
    const Case cases[] = {
        {"", "secreto1", false},          {"ana@halden.edu", "", false},   {"ana@halden", "secreto1", false},
        {"ana.halden.edu", "secreto1", false}, {"ana@halden.edu", "s", true}, {"a@b.c", "secreto1", true},
    };
    for (const Case& c : cases) {
        Build();
        EXPECT_FALSE(s.enter->IsInteractable()) << "nothing typed yet";
        s.password->SetText(c.password);
        s.email->SetText(c.email);
        EXPECT_EQ(s.enter->IsInteractable(), c.pressable) << "'" << c.email << "' / '" << c.password << "'";
    }
}

TEST_F(SignInForm, AManualAccountIsFoundUnderAProviderRecordAndOnlyProviderAddressesGetTheAdvice) {
    // The Google record sorts before the manual one of the same address.
    UserPtr manual = Insert("Ana", "ana@halden.edu", "secreto1");
    // Both ids begin with the same cleaned address, and "Google" sorts before "Ts". A search that
    // stopped at the first record found would miss the manual account behind it.
    const std::string googleId = GameUser::CreateId("ana@halden.edu", "107734", "Google");
    Write({{"userName", "Ana"}, {"userId", googleId}, {"userEmail", "ana@halden.edu"}, {"password", ""}});
    Write({{"userName", "Luis"}, {"userId", GameUser::CreateId("luis@halden.edu", "55", "Microsoft")}, {"userEmail", "luis@halden.edu"},
           {"password", ""}});
    Build();
    SignIn("luis@halden.edu", "secreto1");
    EXPECT_EQ(s.advice->text, "Ya tienes cuenta con Microsoft, ingresa con ella") << "an address with only a provider record";
    // This address has both kinds of record. A wrong password must lead to the plain refusal,
    // because sending the student to the provider would hide the manual account.
    SignIn("ana@halden.edu", "otraclave");
    EXPECT_EQ(s.advice->text, kWrongCredentials) << "the address has a manual account: no provider advice";
    EXPECT_EQ(s.logins, 0);

    SignIn("ana@halden.edu", "secreto1");
    EXPECT_EQ(s.logins, 1);
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, manual->userId);
    EXPECT_TRUE(s.screens.logged->ActiveSelf());
}

// The sign-up form offers the sign-in with the address it holds: text the fields had before the
// sign-in form's first frame counts.
TEST_F(SignUpFormsTest, TextInTheSignInFieldsBeforeTheFormStartsCounts) {
    Button* enter = nullptr;
    harness.Load([&](engine::Scene&) {
        Object* login = Object::CreateUI("PanelLogin");
        auto* form = login->AddComponent<ManualLoginHandler>();
        form->emailField = MakeField(login, "Email", InputField::ContentType::EmailAddress);
        form->passwordField = MakeField(login, "Password", InputField::ContentType::Password);
        form->buttonPrompt = enter = MakeButton(login, "Enter");
        // Both texts are set before the frame below, so the form has not had its first turn yet.
        // The button comes out right only if the form counts what the fields already hold and does
        // not wait for a change.
        form->emailField->SetText("ana@halden.edu");
        form->passwordField->SetText("secreto1");
    });
    harness.Step();
    EXPECT_TRUE(enter->IsInteractable());
}

TEST_F(SignInForm, AddressesAreComparedWithoutRegardToLetterCase) {
    UserPtr luis = Insert("Luis", "Luis.Perez@Halden.edu", "secreto1");
    Build();
    for (const char* typed : {"luis.perez@halden.edu", "LUIS.PEREZ@HALDEN.EDU"}) {
        // The first sign-in hides the login panel, so it has to be shown again before the second
        // spelling is tried. The login counter is compared with its value before the call for the
        // same reason: it keeps growing.
        s.login->SetActive(true);
        const int before = s.logins;
        SignIn(typed, "secreto1");
        EXPECT_EQ(s.logins, before + 1) << typed;
        ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
        EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, luis->userId) << "the id keeps its form";
    }
}

TEST_F(SignInForm, TwoManualAccountsWithTheSameCredentialsBothSignInAndTheLaterIdStaysCurrent) {
    UserPtr first = Insert("Ana", "ana@halden.edu", "secreto1");
    UserPtr second = Insert("Ana María", "ana@halden.edu", "secreto1");
    // The order of the ids need not be the order of insertion, so it is worked out here. The names
    // refer to the strings inside the two users, which stay alive to the end of the test.
    const auto [earlier, later] = std::minmax(first->userId, second->userId);
    Build();
    SignIn("ana@halden.edu", "secreto1");

    // Each matching account raises its own login, in the order of the ids. The later one
    // overwrites the earlier, both in memory and on the device.
    EXPECT_EQ(s.logins, 2);
    // Outside --dev a student is named in the log by a digest of the id, never by the address.
    EXPECT_EQ(LogLinesStartingWith("encontramos el que era"),
              (std::vector<std::string>{"encontramos el que era " + StudentLogName::Digest(earlier),
                                        "encontramos el que era " + StudentLogName::Digest(later)}));
    EXPECT_FALSE(harness.Log().Contains("ana_halden_edu")) << "no address in the log";
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, later);
    EXPECT_NE(Store().GetString(KeyStorage::CURRENT_GAME_USER_S).find(later), std::string::npos);
    EXPECT_TRUE(s.screens.logged->ActiveSelf());
    EXPECT_FALSE(s.screens.signUp->ActiveSelf());
    EXPECT_FALSE(s.login->ActiveSelf());
    EXPECT_EQ(s.advice->text, "");
}

TEST_F(SignInForm, WrongCredentialsAndAddressesWithoutARecordShowTheWrongCredentialsMessage) {
    Insert("Luis", "luis@halden.edu", "secreto1");
    // Cleaned, the short address is "ana_halden_edu", which is also the beginning of
    // "ana_halden_edu_co". A search by that beginning finds this record, so the full address has
    // to be compared before it counts as a match.
    Insert("Ana", "ana@halden.edu.co", "secreto1");  // its id begins with the cleaned "ana@halden.edu"
    Insert("Zoe", "zoe@halden.edu", "secreto1");
    struct Case {
        const char* email;
        const char* password;
        const char* why;
    };
    const Case cases[] = {
        {"luis@halden.edu", "otraclave", "right address, other password"},
        {"ana@halden.edu", "secreto1", "only a longer address begins the same"},
        {"maria@halden.edu", "secreto1", "no record at all"},
        {"zzz@halden.edu", "secreto1", "sorts after every stored id"},
    };
    Build();
    for (const Case& c : cases) {
        // Cleared before each try, so the message checked is the one from this sign-in and not
        // what the row before left behind.
        s.advice->SetText("");
        SignIn(c.email, c.password);
        EXPECT_EQ(s.advice->text, kWrongCredentials) << c.why;
    }
    EXPECT_EQ(s.logins, 0);
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_TRUE(s.login->ActiveSelf());
}

// The parameter picks the stored password form: 0 for the MD5 text and 1 for Argon2id at the
// higher memory cost.
class OlderPasswordForm : public SignInForm, public ::testing::WithParamInterface<int> {};

TEST_P(OlderPasswordForm, SignsInAndIsRewrittenInTheCurrentForm) {
    // MD5 of "secreto1" in Base64, as the oldest records hold it; Argon2id at the earlier cost
    // (64 MiB) as the records of the last version do.
    char earlier[crypto_pwhash_STRBYTES];
    // The length is that of the password without its terminating null, and 0 means success. The
    // hash is made during the test, since it contains a random salt.
    ASSERT_EQ(crypto_pwhash_str(earlier, "secreto1", 8, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    const std::string legacy = GetParam() == 0 ? std::string("4GD4uYf5ki80wzBr+q9RXQ==") : std::string(earlier);
    // Makes sure that the stored form really counts as outdated; otherwise the rewriting below
    // would not be tested. The 64 MiB hash qualifies too, so a cost above the current one is also
    // brought into line.
    ASSERT_TRUE(PasswordHasher::NeedsRehash(legacy));
    const std::string id = GameUser::CreateId("ana@halden.edu", "Mlegacy01", "Ts");
    Write({{"userName", "Ana"}, {"userId", id}, {"userEmail", "ana@halden.edu"}, {"password", legacy}, {"logins", 3}});
    Build();
    SignIn("ana@halden.edu", "secreto1");
    EXPECT_EQ(s.logins, 1);
    ASSERT_NE(CurrentUserData::CurrentGameUser(), nullptr);
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userId, id);

    // The rewriting may land after the sign-in has been answered, so the test polls until the
    // stored text changes.
    ASSERT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + id + "/password") != nlohmann::json(legacy); }));
    const std::string rewritten = CloudValue("game_users/" + id + "/password").get<std::string>();
    // The memory figure is in KiB: 19456 / 1024 is 19 MiB, with two passes and one lane. Changing
    // the hasher's cost means changing this text as well.
    EXPECT_TRUE(rewritten.starts_with("$argon2id$v=19$m=19456,t=2,p=1$")) << rewritten;
    EXPECT_FALSE(PasswordHasher::NeedsRehash(rewritten));
    EXPECT_TRUE(PasswordHasher::VerifyPassword("secreto1", rewritten));
    EXPECT_FALSE(PasswordHasher::VerifyPassword("secreto2", rewritten));
    auto stored = GameUser::FromJson(Store().GetString(KeyStorage::CURRENT_GAME_USER_S));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Value()->password, rewritten) << "the device's copy holds the new form too";

    s.login->SetActive(true);  // back on the sign-in form, as after signing out
    SignIn("ana@halden.edu", "secreto1");
    EXPECT_EQ(s.logins, 2) << "the rewritten form signs in";
    // A new hash of the same password would carry a new salt and so read differently. Equal text
    // shows that the second sign-in did not write the password again.
    EXPECT_EQ(CloudValue("game_users/" + id + "/password"), rewritten) << "and is kept";
}

// The generator gives the two runs readable names in place of 0 and 1. Such names must be unique
// and use only letters and digits, hence "Argon2idAt64MiB" without blanks.
INSTANTIATE_TEST_SUITE_P(Forms, OlderPasswordForm, ::testing::Values(0, 1),
                         [](const auto& testCase) { return testCase.param == 0 ? std::string("Md5") : std::string("Argon2idAt64MiB"); });

// ---------------------------------------------------------------------------------------------
// Show-password button

TEST_F(SignUpFormsTest, ShowPasswordFlipsTheMaskOfTheFieldAndThePictureOnEachClick) {
    enum class Picture { OwnGraphic, IconChild };
    for (Picture layout : {Picture::OwnGraphic, Picture::IconChild}) {
        SCOPED_TRACE(layout == Picture::OwnGraphic ? "the button's own graphic" : "an Icon child");
        InputField* field = nullptr;
        Button* eye = nullptr;
        ButtonShowPassword* show = nullptr;
        engine::Image* picture = nullptr;
        harness.Load([&](engine::Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            field = MakeField(canvas, "Password", InputField::ContentType::Password);
            field->SetText("clave123");
            eye = MakeButton(field->GetObject(), "ShowPassword");
            // The picture to switch is either the button's own image or that of a child named
            // "Icon". The child is made before the component is added, so the component can find
            // it when it starts.
            picture = layout == Picture::IconChild ? Object::CreateUI("Icon", eye->GetObject())->AddComponent<engine::Image>()
                                                   : eye->GetComponent<engine::Image>();
            show = eye->GetObject()->AddComponent<ButtonShowPassword>();
            show->sptShow = engine::Sprite::CreateMissing("show");
            show->sptHide = engine::Sprite::CreateMissing("hide");
            show->inputFieldPassword = field;
        });
        harness.Step();
        EXPECT_TRUE(show->hiden());
        EXPECT_EQ(field->contentType, InputField::ContentType::Password);
        EXPECT_EQ(field->textComponent->text, "********");
        EXPECT_EQ(picture->sprite, show->sptShow);

        // Odd clicks uncover the text and even ones mask it again, so three clicks cover both
        // directions and one return. The picture shows what the next click will do: sptShow while
        // the text is masked, sptHide while it can be read. The mask has eight stars for the eight
        // characters of "clave123".
        for (int click = 1; click <= 3; ++click) {
            eye->Press();  // the field redraws at once, before any frame
            const bool hidden = click % 2 == 0;
            EXPECT_EQ(show->hiden(), hidden) << "click " << click;
            EXPECT_EQ(field->contentType, hidden ? InputField::ContentType::Password : InputField::ContentType::Standard);
            EXPECT_EQ(field->textComponent->text, hidden ? "********" : "clave123") << "click " << click;
            EXPECT_EQ(picture->sprite, hidden ? show->sptShow : show->sptHide) << "click " << click;
        }
        EXPECT_EQ(field->text(), "clave123") << "the text itself never changes";
    }
}

} // namespace
