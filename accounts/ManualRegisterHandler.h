#pragma once
// ManualRegisterHandler: the sign-up form for an e-mail address and a password. It checks the
// form as the student types, shows one advice line, and creates the account.
//
// With needConfirmation (as the app's sign-up screen is built), the main button mails a code to
// the typed address (EmailSender) and opens the code screen; the account is created when the code
// typed in sixDigitCodeField matches the last code sent, once per code.
//
// One manual account per address (letter case aside): before the code is mailed and again before
// the account is written, the address's records are read; an address that has one already gets
// the advice to sign in and buttonOfferSignIn. Creating the account hashes the password in the
// background (the code screen's confirm button waits); a write that fails says so on the form.

#include "accounts/BaseAuthenticationHandler.h"
#include "accounts/ButtonWaiting.h"
#include "accounts/EmailSender.h"
#include "core/GameUser.h"
#include "engine/core/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <map>
#include <memory>
#include <string>

namespace halden {

class ManualRegisterHandler : public BaseAuthenticationHandler {
public:
    ManualRegisterHandler() = default;
    ManualRegisterHandler(const ManualRegisterHandler&) = default;
    const char* TypeName() const override { return "ManualRegisterHandler"; }

    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::InputField> emailField;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::InputField> sixDigitCodeField;
    engine::Ref<engine::Toggle> togglePolices;
    engine::Ref<engine::Text> errorText;
    bool needConfirmation = false;
    // The confirmation's mail sender and the code screen it opens (needConfirmation).
    engine::Ref<EmailSender> emailSender;
    engine::Ref<engine::Object> panelCode;
    // The code screen's confirm button (waits while the account is made), and the button shown
    // with the advice to sign in when the address has an account already.
    engine::Ref<engine::Button> buttonConfirm;
    engine::Ref<engine::Button> buttonOfferSignIn;

    std::shared_ptr<GameUser> bufferUser = GameUser::Create();
    std::map<std::string, bool> advices{{"passwordCorrect", false}, {"emailCorrect", false}, {"nameCorrect", false}};

    void AutoClick() override {}
    void CheckForm();
    // Creates the account from what was typed and signs the student in (asynchronous).
    void Submit();
    bool Busy() const { return busy_; }
    // Submits when `code` is the last code mailed (once per code).
    void SubmitWithCode(const std::string& code);

protected:
    void Start() override;

private:
    void SendCode();
    engine::Task SendCodeIfFree();
    engine::Task CreateAccount();
    engine::Task SubmitIfConfirmed(engine::Future<EmailSender::Verdict> verdict);
    // Whether the address has no manual account yet; shows the advice when it has one or when it
    // could not be checked.
    engine::Task CheckAddressFree(bool* free);
    void SetAdvice(const std::string& text);
    void CheckFormKeepingAdvice();
    void OfferSignIn(bool offer);
    ButtonWaiting waiting_;
    bool busy_ = false;
    bool typedName_ = false, typedEmail_ = false, typedPassword_ = false;
    int32_t submittedCode_ = 0;
};

} // namespace halden
