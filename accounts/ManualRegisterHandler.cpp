/*
 * Leads a new student from the typed form to an account. Each change in a field goes into
 * bufferUser and through CheckForm, which decides on the advice and the button. With
 * needConfirmation the button mails a code, and the code typed in leads through SubmitWithCode to
 * Submit; without it the button goes to Submit directly. CreateAccount then looks at the address
 * once more, makes the record and signs the student in. busy_ keeps the address check before
 * mailing and the account creation from overlapping, and submittedCode_ keeps one confirmation
 * from being used twice.
 */
#include "accounts/ManualRegisterHandler.h"

#include "accounts/CloudAccounts.h"
#include "accounts/DataSystem.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "accounts/UserUIHandler.h"
#include "engine/core/Log.h"
#include "platform/content/Content.h"
#include "platform/mail/MailSender.h"
#include "platform/text/TextUtil.h"

namespace halden {

void ManualRegisterHandler::Start() {
    // The button starts off and only CheckForm turns it on, after a field or the policy toggle has
    // changed.
    SetPromptPressable(false);
    if (engine::InputField* f = nameField.Get())
        f->onValueChanged.AddListener(this, [](ManualRegisterHandler& h, const std::string& t) {
            // The typed flags record that a field was ever edited; emptying it again does not
            // reset them, so an emptied field counts as wrong rather than as untouched.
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
    OfferSignIn(false);
}

void ManualRegisterHandler::SetAdvice(const std::string& text) {
    if (engine::Text* t = errorText.Get()) t->SetText(text);
}

void ManualRegisterHandler::OfferSignIn(bool offer) {
    if (engine::Button* b = buttonOfferSignIn.Get()) b->GetObject()->SetActive(offer);
}

// Answers through the pointer, which must outlive the wait; both callers pass a local of their own
// coroutine and await this one. When the result is false, the advice has already been written, so
// callers need not explain it. A failed look-up counts as not free, so no account is made on an
// unknown answer.
engine::Task ManualRegisterHandler::CheckAddressFree(bool* free) {
    *free = false;
    if (CloudAccounts::InUse()) {
        // The service says whether the address has a manual account; no record comes down.
        engine::Result<AddressFacts> facts = co_await CloudAccounts::LookUpAddress(bufferUser->userEmail);
        if (!facts.Ok()) {
            SetAdvice(platform::Content::Text("accounts.signUp.notChecked"));
            co_return;
        }
        if (facts.Value().manualAccount) {
            SetAdvice(platform::Content::Text("accounts.signUp.addressTaken"));
            OfferSignIn(true);
            co_return;
        }
        *free = true;
        co_return;
    }
    engine::Result<std::vector<nlohmann::json>> records = co_await DataSystem::TrySelectUsersOfAddress(bufferUser->userEmail);
    if (!records.Ok()) {
        SetAdvice(platform::Content::Text("accounts.signUp.notChecked"));
        co_return;
    }
    // Only a record whose provider is "Ts" takes the address. One that has just a Google record
    // can still get a manual account.
    for (const auto& v : records.Value())
        if (DataSystem::ProviderOf(v.value("userId", "")) == "Ts") {
            SetAdvice(platform::Content::Text("accounts.signUp.addressTaken"));
            OfferSignIn(true);
            co_return;
        }
    *free = true;
}

void ManualRegisterHandler::CheckForm() {
    const GameUser& u = *bufferUser;
    // Lengths are compared with "greater than": a password of 5 characters fails and one of 6
    // passes; below, a name of 3 fails and one of 4 passes.
    advices["passwordCorrect"] = typedPassword_ && platform::TextUtil::Length(u.password) > 5;
    // The address exactly as typed must be one the mail can carry and an id can be built from:
    // the field keeps every character (accents, spaces, brackets), and what it cannot hold is
    // refused here with the address advice rather than quietly changed into another address.
    advices["emailCorrect"] = typedEmail_ && u.userEmail.find('@') != std::string::npos && u.userEmail.find('.') != std::string::npos &&
                              platform::IsValidMailAddress(u.userEmail) && GameUser::CanBuildId(u.userEmail);
    advices["nameCorrect"] = typedName_ && platform::TextUtil::Length(u.userName) > 3;
    // A form without the toggle counts as not accepted, so its button stays off.
    const bool policy = togglePolices.Get() && togglePolices->isOn();
    OfferSignIn(false);
    // While a task runs, the verdicts above are still refreshed, but the button and the advice
    // belong to that task.
    if (busy_) return;
    SetPromptPressable(advices["passwordCorrect"] && advices["emailCorrect"] && advices["nameCorrect"] && policy);

    engine::Text* advice = errorText.Get();
    if (!advice) return;
    advice->SetText("");
    if (!typedName_ || !typedEmail_ || !typedPassword_) return;  // no advice before all three were typed in
    // Each failing test overwrites the advice before it, so the last one wins. With a short
    // password and an invalid address, the student reads about the address; a policy not accepted
    // outranks all the others.
    if (!advices["passwordCorrect"]) advice->SetText(platform::Content::Text("accounts.signUp.advice.passwordShort"));
    if (!advices["nameCorrect"]) advice->SetText(platform::Content::Text("accounts.signUp.advice.nameShort"));
    if (!advices["emailCorrect"]) advice->SetText(platform::Content::Text("accounts.signUp.advice.emailInvalid"));
    if (!policy) advice->SetText(platform::Content::Text("accounts.signUp.advice.policyNotAccepted"));
}

void ManualRegisterHandler::SendCode() {
    if (busy_ || !emailSender.Get()) return;
    StartTask(SendCodeIfFree(), engine::TaskLifetime::UntilDestroyed);
}

engine::Task ManualRegisterHandler::SendCodeIfFree() {
    busy_ = true;
    waiting_.Begin(buttonPrompt.Get());
    bool free = false;
    co_await CheckAddressFree(&free);
    waiting_.End();
    busy_ = false;
    // The sender is looked up again because the component it refers to may have gone during the
    // wait.
    EmailSender* sender = emailSender.Get();
    if (!free || !sender) co_return;
    if (engine::Object* code = panelCode.Get()) code->SetActive(true);
    sender->SendVerfication(bufferUser->userEmail);
}

void ManualRegisterHandler::SubmitWithCode(const std::string& code) {
    EmailSender* sender = emailSender.Get();
    if (sender && CloudAccounts::InUse()) {
        // The service judges the code, so this only makes sure that one was sent and that the
        // field still holds the address it went to. The verdict arrives later, in
        // SubmitIfConfirmed.
        if (busy_ || !sender->CodeSent() || sender->kReceiverEmailAddress != bufferUser->userEmail) return;
        StartTask(SubmitIfConfirmed(sender->JudgeCodeAsync(code)), engine::TaskLifetime::UntilDestroyed);
        return;
    }
    // A lastCode of 0 means there is no code to compare with. One equal to submittedCode_ has
    // already started an account.
    if (!sender || sender->lastCode == 0 || sender->lastCode == submittedCode_) return;
    if (!sender->CheckIntroducedCodeIsCorrect(code)) return;
    // The code confirms the address it was mailed to, not whatever the field holds now.
    if (sender->kReceiverEmailAddress != bufferUser->userEmail) return;
    // One account per mailed code: the end of editing and the confirm button may both report it.
    submittedCode_ = sender->lastCode;
    Submit();
}

engine::Task ManualRegisterHandler::SubmitIfConfirmed(engine::Future<EmailSender::Verdict> verdict) {
    engine::Result<EmailSender::Verdict> v = co_await std::move(verdict);
    // One account per confirmed code: the end of editing and the confirm button may both report it.
    if (!v.Ok() || v.Value() != EmailSender::Verdict::Correct || busy_ || submittedCode_ == -1) co_return;
    submittedCode_ = -1;
    Submit();
}

void ManualRegisterHandler::Submit() {
    if (busy_) return;
    StartTask(CreateAccount(), engine::TaskLifetime::UntilDestroyed);
}

engine::Task ManualRegisterHandler::CreateAccount() {
    busy_ = true;
    waiting_.Begin(buttonConfirm.Get());
    // The record is made from a copy: what the fields hold stays as typed if it fails.
    auto user = std::make_shared<GameUser>(*bufferUser);
    user->percentageHardSituations = user->percentageTrainingAbilities = user->percentageIntenseEmotions = 0;
    user->dateLogin = "data";
    user->logins = 0;
    bool free = false;
    co_await CheckAddressFree(&free);
    // Starts as a failure so that an address that is not free skips both branches below and ends
    // in the same clean-up as a failed insert.
    engine::Result<void> inserted = engine::Result<void>::Failure("the address has an account");
    if (free && CloudAccounts::InUse()) {
        // The service checks the confirmed code, hashes the password and makes the record.
        engine::Result<SignedInStudent> made = co_await CloudAccounts::SignUp(user->userName, user->userEmail, user->password);
        if (made.Ok()) {
            user = made.Value().user;
            inserted = engine::Result<void>::Success();
            DataSystem::SubscribeToken();
        } else {
            inserted = engine::Result<void>::Failure(made.ErrorText());
            if (made.ErrorText() == "addressTaken") {
                // Clearing free keeps the general "not created" advice below from replacing this
                // more exact one. It covers an address that was taken between the look-up and the
                // sign-up.
                free = false;
                SetAdvice(platform::Content::Text("accounts.signUp.addressTaken"));
                OfferSignIn(true);
            }
        }
    } else if (free) {
        // "Ts" is the same provider mark that CheckAddressFree compares with when it decides
        // whether an address is taken.
        inserted = co_await DataSystem::InsertManualUser(user, "Ts");
    }
    waiting_.End();
    // Must come before CheckFormKeepingAdvice: CheckForm leaves the button alone while busy_ is
    // set.
    busy_ = false;
    if (!inserted.Ok()) {
        if (free) SetAdvice(platform::Content::Text("accounts.signUp.notCreated"));
        // Back to the form, where the advice is; a new code may be asked for.
        submittedCode_ = 0;
        if (engine::Object* code = panelCode.Get()) code->SetActive(false);
        CheckFormKeepingAdvice();
        co_return;
    }
    bufferUser = user;
    GameUser& u = *user;
    UserUIHandler* userPanel = UserUIHandler::Instance();
    if (userPanel) userPanel->ActiveSuccesfullyPanel();
    if (RegistrationAuthUIHandler* start = RegistrationAuthUIHandler::Instance())
        if (engine::Object* p = start->panelRegistration.Get()) p->SetActive(false);
    if (userPanel) userPanel->UpdateTextUser(platform::Content::Format("accounts.signUp.welcome", {{"name", u.userName}}));
    // The student becomes current before onLogin is invoked, so its listeners run with the new
    // student in place.
    DataSystem::SetCurrentPlayerAndSave(user);
    onLogin.Invoke();
}

void ManualRegisterHandler::CheckFormKeepingAdvice() {
    // CheckForm empties the advice and hides the sign-in offer, so both are read first and put
    // back after it. If there was no advice, the one CheckForm chose stays.
    const std::string advice = errorText.Get() ? errorText->text : std::string();
    const bool offered = buttonOfferSignIn.Get() && buttonOfferSignIn->GetObject()->ActiveSelf();
    CheckForm();
    if (!advice.empty()) SetAdvice(advice);
    OfferSignIn(offered);
}

} // namespace halden
