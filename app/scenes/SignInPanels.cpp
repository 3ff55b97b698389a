/*
 * Fills the sign-up and sign-in panels with widgets and connects them to the account handlers.
 * Small helpers make the repeated pieces, and moving between screens is done by click listeners
 * that switch whole panels on and off. The policy text and the code screen are children of the
 * sign-up panel, so they cover the form and vanish with it. One EmailSender links the sign-up
 * handler, which is given it for sending, with the code screen, whose steps follow its events.
 * Both forms must exist before the last listener can carry the address from one to the other.
 */
#include "app/scenes/SignInPanels.h"

#include "accounts/ButtonShowPassword.h"
#include "accounts/EmailSender.h"
#include "accounts/EmailSenderUIHandler.h"
#include "accounts/GoogleAuthenticationHandler.h"
#include "accounts/ManualLoginHandler.h"
#include "accounts/ManualRegisterHandler.h"
#include "accounts/MicrosoftAuthenticationHandler.h"
#include "app/Theme.h"
#include "app/ui/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/content/Content.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

constexpr float kTitleTop = 220;  // the forms' titles, below the top bar
// The title box runs from 220 to 220 + 120 = 340, so the steps start 20 below it. Move this along
// with kTitleTop or the box height in Title.
constexpr float kStepsTop = 360;  // the code screen's steps, below its title

// Returns the label so that a caller outside a column can place it. In the column forms the result
// is ignored, because the column sets the position.
Text* Title(Object* parent, const std::string& text) {
    return ui::Label(parent, "Title", text,
                     {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 120}});
}

// A password field with its show/hide button at its right end.
InputField* PasswordField(Object* parent, const std::string& name, const std::string& placeholder) {
    InputField* field = ui::Field(parent, name, {.placeholder = placeholder, .contentType = InputField::ContentType::Password});
    // The button takes 120 units plus a margin of 10, so 130 at the right end. The inset of 150
    // used for the text and the hint below leaves another 20 free.
    Button* eye = ui::IconButton(field->GetObject(), "ShowPassword", Assets::Emoji("👁️"), theme::background);
    ui::Place(eye->GetObject(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {120, 120});
    // The text and its hint end before the button, so a long password never slides under it.
    ui::Stretch(field->textComponent->GetObject(), 40, 10, 150, 10);
    // The hint is held through a reference that may be empty, so it is tested before use. It needs
    // the same insets as the typed text, or the two would not line up.
    if (Graphic* hint = field->placeholder.Get()) ui::Stretch(hint->GetObject(), 40, 10, 150, 10);
    auto* show = eye->GetObject()->AddComponent<ButtonShowPassword>();
    show->sptShow = Assets::Emoji("👁️");
    show->sptHide = Assets::Emoji("🙈");
    show->inputFieldPassword = field;
    return field;
}

// One step of the code screen: a picture and a line below it, in place of the other steps.
Object* Step(Object* parent, const std::string& name, std::shared_ptr<Sprite> icon, const std::string& text, Color color) {
    // Starts hidden, as the other steps do. Since they all begin at kStepsTop, two steps shown
    // together would overlap, so whoever shows one must have the previous one hidden.
    Object* step = ui::AsColumn(ui::Panel(parent, name, ui::Visibility::Hidden), {.top = kStepsTop, .spacing = 40});
    ui::Picture(step, "Icon", std::move(icon), {200, 200});
    ui::Label(step, "Text", text, {.size = theme::fontBody, .color = color, .bold = true, .box = {900, 180}});
    return step;
}

// Registers two listeners on the button, one that hides the panel being left and one that shows
// the target. It adds to the button's listeners and replaces none, so a button can do more on the
// same click. Despite the name, it serves forward moves as well.
void GoBack(Button* button, Object* from, Object* to) {
    button->onClick.AddListener(from, [](Object& o) { o.SetActive(false); });
    button->onClick.AddListener(to, [](Object& o) { o.SetActive(true); });
}

} // namespace

// Both panels and the choice panel must already exist, since listeners are attached to them here.
// Nothing in this function shows either form; the caller's buttons do that.
void BuildSignInPanels(Object* canvas, SignInPanels panels, Object* choice) {
    // ======== sign-up form ========
    Object* reg = ui::AsColumn(panels.registration, {.top = kTitleTop});
    // The form gets its own fill because it lies over the start screen's brand, which stays active
    // behind it.
    reg->AddComponent<Image>()->color = theme::background;
    Title(reg, Content::Text("start.signUp.title"));
    ui::Gap(reg, theme::sectionSpacing);
    InputField* name = ui::Field(reg, "Name", {.placeholder = Content::Text("start.signUp.name"), .characterLimit = 40});
    // The address fields keep what is typed as typed: the forms refuse an address they cannot use
    // instead of the field changing it into another one.
    InputField* email = ui::Field(reg, "Email", {.placeholder = Content::Text("start.signUp.email")});
    InputField* password = PasswordField(reg, "Password", Content::Text("start.signUp.password"));
    // The policy line spans the fields: the check row from their left edge, "Leer" at their right.
    Object* policyLine = ui::Row(reg, "PolicyLine", {theme::fieldSize.x, theme::checkRowHeight}, 0);
    // The check row takes the field width minus 140 and the button beside it takes 140. With a row
    // spacing of 0 they add up to exactly the field width, so change both 140s together.
    Toggle* policyToggle = ui::CheckRow(policyLine, "Policy", Content::Text("start.signUp.policy"), theme::fieldSize.x - 140);
    policyToggle->GetObject()->FindChild("Label")->GetComponent<Text>()->fontSize = theme::fontSmall - 4;
    Button* readPolicy = ui::Button(policyLine, "ReadPolicy", Content::Text("start.signUp.readPolicy"), ui::ButtonStyle::Quiet,
                                    {140, theme::checkRowHeight});
    // The caption may run past its narrow 140 unit box instead of breaking into two lines.
    readPolicy->GetObject()->FindChild("Label")->GetComponent<Text>()->horizontalOverflow = HorizontalWrapMode::Overflow;
    Text* advice = ui::Label(reg, "Advice", "", {.size = theme::fontSmall, .color = theme::error, .box = {900, 80}});
    Button* sendCode = ui::Button(reg, "SendCode", Content::Text("start.signUp.sendCode"));
    Button* regBack = ui::Button(reg, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet);
    GoBack(regBack, reg, choice);
    // Ties the back key to the form's own Back button, so that leaving by key also brings the
    // choice panel back.
    ui::ClosesWithBack(reg, regBack);
    // Shown with the advice when the address has an account already; last in the column, so that
    // nothing moves when it shows.
    Button* offerSignIn = ui::Button(reg, "OfferSignIn", Content::Text("accounts.signUp.offerSignIn"), ui::ButtonStyle::Secondary);
    // Nothing in this function shows the button again; the sign-up handler receives it as
    // buttonOfferSignIn.
    offerSignIn->GetObject()->SetActive(false);
    // A forward move with the same helper: the sign-up form is hidden and the sign-in form shown.
    GoBack(offerSignIn, reg, panels.login);

    // The policy, readable.
    Object* policy = ui::AsColumn(ui::Panel(reg, "PolicyText", ui::Visibility::Hidden), {.top = kTitleTop});
    policy->AddComponent<Image>()->color = theme::background;
    Title(policy, Content::Text("start.policy.title"));
    ui::Gap(policy, theme::sectionSpacing);
    ui::Label(policy, "Text", Content::Text("start.policy.text"),
              {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperLeft, .box = {900, 1000}});
    ui::Gap(policy, theme::sectionSpacing);
    Button* policyClose = ui::Button(policy, "Close", Content::Text("common.understood"));
    readPolicy->onClick.AddListener(policy, [](Object& o) { o.SetActive(true); });
    // Hiding the policy is enough to return, because the form beneath it was never switched off.
    policyClose->onClick.AddListener(policy, [](Object& o) { o.SetActive(false); });
    ui::ClosesWithBack(policy, policyClose);

    // ---- the code screen: its title, one step at a time below it, the way back at the bottom ----
    Object* code = ui::Panel(reg, "Code", ui::Visibility::Hidden);
    code->AddComponent<Image>()->color = theme::background;
    // This panel is not a column, so its title has to be placed by hand, at the height the column
    // forms use for theirs.
    ui::PlaceTop(Title(code, Content::Text("start.code.title"))->GetObject(), kTitleTop, {theme::contentWidth, 120});
    Object* sending = Step(code, "Sending", Assets::Emoji("📨"), Content::Text("start.code.sending"), theme::textMuted);
    // Built without Step because this one holds a field and a button as well as a text.
    Object* sent = ui::AsColumn(ui::Panel(code, "Sent", ui::Visibility::Hidden), {.top = kStepsTop, .spacing = 40});
    ui::Label(sent, "Text", Content::Text("start.code.sent"), {.size = theme::fontBody, .color = theme::text, .box = {900, 160}});
    InputField* codeField = ui::Field(sent, "CodeField", {.placeholder = Content::Text("start.code.placeholder"),
                                                          .contentType = InputField::ContentType::IntegerNumber,
                                                          .characterLimit = 4,
                                                          .alignment = TextAnchor::MiddleCenter,
                                                          .size = {520, 150}});
    Button* confirm = ui::Button(sent, "Confirm", Content::Text("start.code.confirm"));
    // Last in the column, so the screen does not move when it shows.
    Object* incorrect = Object::CreateUI("Incorrect", sent);
    // The wrapper is what gets hidden and shown, and its fixed size reserves the line's place in
    // the column. The label inside is stretched to fill it.
    incorrect->GetRectTransform()->sizeDelta = {900, 100};
    incorrect->SetActive(false);
    Text* incorrectText = ui::Label(incorrect, "Text", Content::Text("start.code.incorrect"), {.size = theme::fontSmall, .color = theme::error});
    ui::Stretch(incorrectText->GetObject());
    Object* correct = Step(code, "Correct", Assets::Emoji("✅"), Content::Text("start.code.correct"), theme::success);
    Object* fail = Step(code, "Fail", Assets::Emoji("⚠️"), Content::Text("start.code.fail"), theme::error);
    Button* codeBack = ui::Button(code, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet);
    ui::PlaceBottom(codeBack->GetObject(), 200, theme::buttonSize);
    codeBack->onClick.AddListener(code, [](Object& o) { o.SetActive(false); });
    // Leaving also hides the four steps. Otherwise the step that was showing would still be on
    // when the code screen is opened again, next to the new one.
    for (Object* step : {sending, sent, correct, fail}) codeBack->onClick.AddListener(step, [](Object& o) { o.SetActive(false); });
    ui::ClosesWithBack(code, codeBack);

    // One sender serves both sides: the code screen gets it as emailHandler and the sign-up
    // handler as emailSender. Giving them separate ones would leave the screen deaf to the mails
    // the form sends.
    auto* mail = reg->AddComponent<EmailSender>();
    auto* codeScreen = code->AddComponent<EmailSenderUIHandler>();
    codeScreen->btnSubmitCode = confirm;
    codeScreen->inputFieldCode = codeField;
    codeScreen->emailHandler = mail;
    codeScreen->imageSending = sending;
    codeScreen->imageCode = sent;
    codeScreen->imageFail = fail;
    codeScreen->imageCodeCorrect = correct;
    codeScreen->imageCodeIncorrect = incorrect;
    codeScreen->textIncorrect = incorrectText;
    // Depends on Step naming its line "Text"; renaming it there breaks this lookup.
    codeScreen->textFail = fail->FindChild("Text")->GetComponent<Text>();
    // Each step replaces the one before it.
    mail->onEmailSended.AddListener(sending, [](Object& o) { o.SetActive(false); });
    // Success and failure both end the sending step. These listeners only hide; showing the next
    // step is left to the handler that holds the step objects.
    mail->onEmailSendFailed.AddListener(sending, [](Object& o) { o.SetActive(false); });
    // A new attempt can start from the failure step or from the code entry, so both are cleared
    // before the next result arrives.
    mail->onTrySendEmail.AddListener(fail, [](Object& o) { o.SetActive(false); });
    mail->onTrySendEmail.AddListener(sent, [](Object& o) { o.SetActive(false); });

    auto* signUp = reg->AddComponent<ManualRegisterHandler>();
    signUp->buttonPrompt = sendCode;
    signUp->nameField = name;
    signUp->emailField = email;
    signUp->passwordField = password;
    // Whatever the member's name suggests, this is the code field above, which takes at most 4
    // characters.
    signUp->sixDigitCodeField = codeField;
    signUp->togglePolices = policyToggle;
    signUp->errorText = advice;
    signUp->needConfirmation = true;
    signUp->emailSender = mail;
    signUp->panelCode = code;
    signUp->buttonConfirm = confirm;
    signUp->buttonOfferSignIn = offerSignIn;
    // Reads the code at the moment of the click, and does nothing if the field no longer exists.
    // The same button is also handed over as btnSubmitCode and buttonConfirm, so a change to it
    // concerns both handlers.
    confirm->onClick.AddListener(signUp, [field = Ref<InputField>(codeField)](ManualRegisterHandler& h) {
        if (field) h.SubmitWithCode(field->text());
    });
    // After a login the code screen closes itself.
    signUp->onLogin.AddListener(code, [](Object& o) { o.SetActive(false); });

    // ======== sign-in form ========
    Object* login = ui::AsColumn(panels.login, {.top = kTitleTop});
    login->AddComponent<Image>()->color = theme::background;
    Title(login, Content::Text("start.signIn.title"));
    ui::Gap(login, theme::sectionSpacing);
    InputField* loginEmail = ui::Field(login, "Email", {.placeholder = Content::Text("start.signIn.email")});
    InputField* loginPassword = PasswordField(login, "Password", Content::Text("start.signIn.password"));
    // One message line serves the whole form: the manual sign-in and the provider handlers below
    // all get it for their errors, so a later message takes the place of an earlier one.
    Text* loginAdvice = ui::Label(login, "Advice", "", {.size = theme::fontSmall, .color = theme::error, .box = {900, 80}});
    Button* enter = ui::Button(login, "Enter", Content::Text("start.signIn.enter"));
    // The accounts of other providers, those that are set up.
    ui::Gap(login, theme::sectionSpacing);
    // A provider that is not configured gets neither a button nor a handler. The gaps around this
    // block are added in any case, so with no provider at all two of them separate "Enter" from
    // "Back".
    if (GoogleAuthenticationHandler::IsConfigured()) {
        Button* google = ui::Button(login, "Google", Content::Text("start.signIn.google"), ui::ButtonStyle::Secondary);
        auto* form = login->AddComponent<GoogleAuthenticationHandler>();
        form->buttonPrompt = google;
        form->errorProvider = loginAdvice;
    }
    if (MicrosoftAuthenticationHandler::IsConfigured()) {
        Button* microsoft = ui::Button(login, "Microsoft", Content::Text("start.signIn.microsoft"), ui::ButtonStyle::Secondary);
        auto* form = login->AddComponent<MicrosoftAuthenticationHandler>();
        form->buttonPrompt = microsoft;
        form->errorProvider = loginAdvice;
    }
    ui::Gap(login, theme::sectionSpacing);
    Button* loginBack = ui::Button(login, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet);
    GoBack(loginBack, login, choice);
    ui::ClosesWithBack(login, loginBack);

    auto* signIn = login->AddComponent<ManualLoginHandler>();
    signIn->buttonPrompt = enter;
    signIn->emailField = loginEmail;
    signIn->passwordField = loginPassword;
    signIn->errorText = loginAdvice;
    signIn->errorWrongCredentials = Content::Text("start.signIn.wrongCredentials");
    // The sign-in offered by the sign-up form starts from the address typed there.
    offerSignIn->onClick.AddListener(loginEmail, [field = Ref<InputField>(email)](InputField& f) {
        if (field) f.SetText(field->text());
    });
    (void)canvas;
}

} // namespace halden
