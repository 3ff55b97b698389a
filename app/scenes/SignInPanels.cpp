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

namespace halden {

using namespace engine;

namespace {

constexpr const char* kPolicy =
    "Halden guarda en tu teléfono tu diario, tus contactos de apoyo y tu PIN, y en la nube de la "
    "universidad tu nombre, tu correo, tu avatar, tu progreso y el resumen de tus emociones de la "
    "semana. Tu contraseña se guarda protegida y nadie puede leerla. No compartimos tus datos con "
    "nadie fuera del equipo de bienestar de Halden ni los usamos para otra cosa que acompañarte.";

Text* Title(Object* parent, const std::string& text, float top) {
    Text* t = ui::Label(parent, "Title", text, {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(t->GetObject(), top, {960, 120});
    return t;
}

// A password field with its show/hide button at its right end.
InputField* PasswordField(Object* parent, const std::string& name, float top) {
    InputField* field = ui::Field(parent, name, {.placeholder = "Contraseña", .contentType = InputField::ContentType::Password});
    ui::PlaceTop(field->GetObject(), top, {860, 140});
    Button* eye = ui::IconButton(field->GetObject(), "ShowPassword", Assets::Emoji("👁️"), theme::background);
    ui::Place(eye->GetObject(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {120, 120});
    // The text and its hint end before the button, so a long password never slides under it.
    ui::Stretch(field->textComponent->GetObject(), 40, 10, 150, 10);
    if (Graphic* hint = field->placeholder.Get()) ui::Stretch(hint->GetObject(), 40, 10, 150, 10);
    auto* show = eye->GetObject()->AddComponent<ButtonShowPassword>();
    show->sptShow = Assets::Emoji("👁️");
    show->sptHide = Assets::Emoji("🙈");
    show->inputFieldPassword = field;
    return field;
}

Object* Step(Object* parent, const std::string& name, std::shared_ptr<Sprite> icon, const std::string& text, Color color) {
    Object* step = ui::Panel(parent, name, false);
    Image* pic = ui::Picture(step, "Icon", std::move(icon));
    ui::PlaceTop(pic->GetObject(), 360, {200, 200});
    Text* t = ui::Label(step, "Text", text, {.size = theme::fontBody, .color = color, .bold = true});
    ui::PlaceTop(t->GetObject(), 600, {900, 180});
    return step;
}

void GoBack(Button* button, Object* from, Object* to) {
    button->onClick.AddListener(from, [](Object& o) { o.SetActive(false); });
    button->onClick.AddListener(to, [](Object& o) { o.SetActive(true); });
}

} // namespace

void BuildSignInPanels(Object* canvas, SignInPanels panels, Object* choice) {
    // ======== sign-up form ========
    Object* reg = panels.registration;
    reg->AddComponent<Image>()->color = theme::background;
    Title(reg, "Crear cuenta", 220);
    InputField* name = ui::Field(reg, "Name", {.placeholder = "Tu nombre", .characterLimit = 40});
    ui::PlaceTop(name->GetObject(), 400, {860, 140});
    // The address fields keep what is typed as typed: the forms refuse an address they cannot use
    // instead of the field changing it into another one.
    InputField* email = ui::Field(reg, "Email", {.placeholder = "Tu correo"});
    ui::PlaceTop(email->GetObject(), 570, {860, 140});
    InputField* password = PasswordField(reg, "Password", 740);
    Toggle* policyToggle = ui::CheckRow(reg, "Policy", "Acepto las políticas de privacidad");
    // The row starts at the fields' left edge; "Leer" ends at their right edge.
    ui::Place(policyToggle->GetObject(), {0.5f, 1}, {0, 1}, {-430, -910}, {720, 120});
    policyToggle->GetObject()->FindChild("Label")->GetComponent<Text>()->fontSize = theme::fontSmall - 4;
    Button* readPolicy = ui::Button(reg, "ReadPolicy", "Leer", ui::ButtonStyle::Quiet);
    ui::Place(readPolicy->GetObject(), {0.5f, 1}, {1, 1}, {430, -910}, {140, 120});
    readPolicy->GetObject()->FindChild("Label")->GetComponent<Text>()->horizontalOverflow = HorizontalWrapMode::Overflow;
    Text* advice = ui::Label(reg, "Advice", "", {.size = theme::fontSmall, .color = theme::error});
    ui::PlaceTop(advice->GetObject(), 1050, {900, 80});
    Button* sendCode = ui::Button(reg, "SendCode", "Enviar código");
    ui::PlaceTop(sendCode->GetObject(), 1160, {760, theme::buttonHeight});
    Button* regBack = ui::Button(reg, "Back", "Volver", ui::ButtonStyle::Quiet);
    ui::PlaceTop(regBack->GetObject(), 1330, {760, theme::buttonHeight});
    GoBack(regBack, reg, choice);

    // The policy, readable.
    Object* policy = ui::Panel(reg, "PolicyText", false);
    policy->AddComponent<Image>()->color = theme::background;
    Title(policy, "Políticas de privacidad", 220);
    Text* policyBody = ui::Label(policy, "Text", kPolicy, {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperLeft});
    ui::PlaceTop(policyBody->GetObject(), 400, {900, 1000});
    Button* policyClose = ui::Button(policy, "Close", "Entendido");
    ui::PlaceBottom(policyClose->GetObject(), 200, {760, theme::buttonHeight});
    readPolicy->onClick.AddListener(policy, [](Object& o) { o.SetActive(true); });
    policyClose->onClick.AddListener(policy, [](Object& o) { o.SetActive(false); });

    // ---- the code screen ----
    Object* code = ui::Panel(reg, "Code", false);
    code->AddComponent<Image>()->color = theme::background;
    Title(code, "Confirma tu correo", 220);
    Object* sending = Step(code, "Sending", Assets::Emoji("📨"), "Enviando el código a tu correo…", theme::textMuted);
    Object* sent = ui::Panel(code, "Sent", false);
    Text* sentText = ui::Label(sent, "Text", "Te enviamos un código de 4 números. Escríbelo aquí:", {.size = theme::fontBody, .color = theme::text});
    ui::PlaceTop(sentText->GetObject(), 400, {900, 160});
    InputField* codeField = ui::Field(sent, "CodeField", {.placeholder = "0000", .contentType = InputField::ContentType::IntegerNumber,
                                                          .characterLimit = 4, .alignment = TextAnchor::MiddleCenter});
    ui::PlaceTop(codeField->GetObject(), 600, {520, 150});
    Button* confirm = ui::Button(sent, "Confirm", "Confirmar");
    ui::PlaceTop(confirm->GetObject(), 800, {760, theme::buttonHeight});
    Object* correct = Step(code, "Correct", Assets::Emoji("✅"), "¡Código correcto! Ya tienes tu cuenta.", theme::success);
    Object* incorrect = ui::Panel(sent, "Incorrect", false);
    Text* incorrectText = ui::Label(incorrect, "Text", "El código no es correcto. Revísalo e inténtalo de nuevo.",
                                    {.size = theme::fontSmall, .color = theme::error});
    ui::PlaceTop(incorrectText->GetObject(), 1000, {900, 100});
    Object* fail = Step(code, "Fail", Assets::Emoji("⚠️"), "No pudimos enviar el correo. Revisa la dirección e inténtalo de nuevo.",
                        theme::error);
    Button* codeBack = ui::Button(code, "Back", "Volver", ui::ButtonStyle::Quiet);
    ui::PlaceBottom(codeBack->GetObject(), 200, {760, theme::buttonHeight});
    codeBack->onClick.AddListener(code, [](Object& o) { o.SetActive(false); });
    for (Object* step : {sending, sent, correct, fail}) codeBack->onClick.AddListener(step, [](Object& o) { o.SetActive(false); });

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
    codeScreen->textFail = fail->FindChild("Text")->GetComponent<Text>();
    // Each step replaces the one before it.
    mail->onEmailSended.AddListener(sending, [](Object& o) { o.SetActive(false); });
    mail->onEmailSendFailed.AddListener(sending, [](Object& o) { o.SetActive(false); });
    mail->onTrySendEmail.AddListener(fail, [](Object& o) { o.SetActive(false); });
    mail->onTrySendEmail.AddListener(sent, [](Object& o) { o.SetActive(false); });

    auto* signUp = reg->AddComponent<ManualRegisterHandler>();
    signUp->buttonPrompt = sendCode;
    signUp->nameField = name;
    signUp->emailField = email;
    signUp->passwordField = password;
    signUp->sixDigitCodeField = codeField;
    signUp->togglePolices = policyToggle;
    signUp->errorText = advice;
    signUp->needConfirmation = true;
    signUp->emailSender = mail;
    signUp->panelCode = code;
    confirm->onClick.AddListener(signUp, [field = Ref<InputField>(codeField)](ManualRegisterHandler& h) {
        if (field) h.SubmitWithCode(field->text());
    });
    signUp->onLogin.AddListener(code, [](Object& o) { o.SetActive(false); });

    // ======== sign-in form ========
    Object* login = panels.login;
    login->AddComponent<Image>()->color = theme::background;
    Title(login, "Iniciar sesión", 220);
    InputField* loginEmail = ui::Field(login, "Email", {.placeholder = "Tu correo"});
    ui::PlaceTop(loginEmail->GetObject(), 420, {860, 140});
    InputField* loginPassword = PasswordField(login, "Password", 590);
    Text* loginAdvice = ui::Label(login, "Advice", "", {.size = theme::fontSmall, .color = theme::error});
    ui::PlaceTop(loginAdvice->GetObject(), 750, {900, 80});
    Button* enter = ui::Button(login, "Enter", "Entrar");
    ui::PlaceTop(enter->GetObject(), 850, {760, theme::buttonHeight});

    float providerTop = 1060;
    Button* google = nullptr;
    Button* microsoft = nullptr;
    if (GoogleAuthenticationHandler::IsConfigured()) {
        google = ui::Button(login, "Google", "Continuar con Google", ui::ButtonStyle::Secondary);
        ui::PlaceTop(google->GetObject(), providerTop, {760, theme::buttonHeight});
        providerTop += 170;
        auto* form = login->AddComponent<GoogleAuthenticationHandler>();
        form->buttonPrompt = google;
    }
    if (MicrosoftAuthenticationHandler::IsConfigured()) {
        microsoft = ui::Button(login, "Microsoft", "Continuar con Microsoft", ui::ButtonStyle::Secondary);
        ui::PlaceTop(microsoft->GetObject(), providerTop, {760, theme::buttonHeight});
        providerTop += 170;
        auto* form = login->AddComponent<MicrosoftAuthenticationHandler>();
        form->buttonPrompt = microsoft;
    }
    Button* loginBack = ui::Button(login, "Back", "Volver", ui::ButtonStyle::Quiet);
    ui::PlaceTop(loginBack->GetObject(), providerTop + 40, {760, theme::buttonHeight});
    GoBack(loginBack, login, choice);

    auto* signIn = login->AddComponent<ManualLoginHandler>();
    signIn->buttonPrompt = enter;
    signIn->emailField = loginEmail;
    signIn->passwordField = loginPassword;
    signIn->errorText = loginAdvice;
    signIn->errorWrongCredentials = "El correo o la contraseña no son correctos";
    (void)canvas;
}

} // namespace halden
