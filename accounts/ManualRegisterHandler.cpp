#include "accounts/ManualRegisterHandler.h"

#include "accounts/DataSystem.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "platform/mail/MailSender.h"
#include "platform/text/TextUtil.h"

namespace halden {

void ManualRegisterHandler::Start() {
    SetPromptPressable(false);
    if (engine::InputField* f = nameField.Get())
        f->onValueChanged.AddListener(this, [](ManualRegisterHandler& h, const std::string& t) {
            h.typedName_ = true;
            h.bufferUser->userName = t;
            h.CheckForm();
        });
    if (engine::InputField* f = emailField.Get())
        f->onValueChanged.AddListener(this, [](ManualRegisterHandler& h, const std::string& t) {
            h.typedEmail_ = true;
            h.bufferUser->userEmail = t;
            h.CheckForm();
        });
    if (engine::InputField* f = passwordField.Get())
        f->onValueChanged.AddListener(this, [](ManualRegisterHandler& h, const std::string& t) {
            h.typedPassword_ = true;
            h.bufferUser->password = t;
            h.CheckForm();
        });
    if (needConfirmation) {
        if (engine::InputField* code = sixDigitCodeField.Get())
            code->onEndEdit.AddListener(this, &ManualRegisterHandler::SubmitWithCode);
        if (engine::Button* b = buttonPrompt.Get()) b->onClick.AddListener(this, &ManualRegisterHandler::SendCode);
    } else if (engine::Button* b = buttonPrompt.Get()) {
        b->onClick.AddListener(this, &ManualRegisterHandler::Submit);
    }
    if (engine::Toggle* t = togglePolices.Get())
        t->onValueChanged.AddListener(this, [](ManualRegisterHandler& h, bool) { h.CheckForm(); });
}

void ManualRegisterHandler::CheckForm() {
    const GameUser& u = *bufferUser;
    advices["passwordCorrect"] = typedPassword_ && platform::TextUtil::Length(u.password) > 5;
    // The address exactly as typed must be one the mail can carry: the field keeps every
    // character (accents, spaces, brackets), and what it cannot hold is refused here with the
    // address advice rather than quietly changed into another address.
    advices["emailCorrect"] = typedEmail_ && u.userEmail.find('@') != std::string::npos && u.userEmail.find('.') != std::string::npos &&
                              platform::IsValidMailAddress(u.userEmail);
    advices["nameCorrect"] = typedName_ && platform::TextUtil::Length(u.userName) > 3;
    const bool policy = togglePolices.Get() && togglePolices->isOn();
    SetPromptPressable(advices["passwordCorrect"] && advices["emailCorrect"] && advices["nameCorrect"] && policy);

    engine::Text* advice = errorText.Get();
    if (!advice) return;
    advice->SetText("");
    if (!typedName_ || !typedEmail_ || !typedPassword_) return;  // no advice before all three were typed in
    if (!advices["passwordCorrect"]) advice->SetText("La clave es demasiado corta");
    if (!advices["nameCorrect"]) advice->SetText("El nombre es demasiado corto");
    if (!advices["emailCorrect"]) advice->SetText("El correo introducido no es válido");
    if (!policy) advice->SetText("Tienes que aceptar las políticas de privacidad");
}

void ManualRegisterHandler::SendCode() {
    EmailSender* sender = emailSender.Get();
    if (!sender) return;
    if (engine::Object* code = panelCode.Get()) code->SetActive(true);
    sender->SendVerfication(bufferUser->userEmail);
}

void ManualRegisterHandler::SubmitWithCode(const std::string& code) {
    EmailSender* sender = emailSender.Get();
    if (!sender || sender->lastCode == 0 || sender->lastCode == submittedCode_) return;
    if (!sender->CheckIntroducedCodeIsCorrect(code)) return;
    // The code confirms the address it was mailed to, not whatever the field holds now.
    if (sender->kReceiverEmailAddress != bufferUser->userEmail) return;
    // One account per mailed code: the end of editing and the confirm button may both report it.
    submittedCode_ = sender->lastCode;
    Submit();
}

void ManualRegisterHandler::Submit() {
    GameUser& u = *bufferUser;
    u.percentageHardSituations = u.percentageTrainingAbilities = u.percentageIntenseEmotions = 0;
    u.dateLogin = "data";
    u.logins = 0;
    DataSystem::InsertUser(bufferUser, "Ts");
    UserUIHandler* userPanel = UserUIHandler::Instance();
    if (userPanel) userPanel->ActiveSuccesfullyPanel();
    if (RegistrationAuthUIHandler* start = RegistrationAuthUIHandler::Instance())
        if (engine::Object* p = start->panelRegistration.Get()) p->SetActive(false);
    if (userPanel) userPanel->UpdateTextUser("¡Bienvenido! " + u.userName);
    DataSystem::SetCurrentPlayerAndSave(bufferUser);
    onLogin.Invoke();
}

} // namespace halden
