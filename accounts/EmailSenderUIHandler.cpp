/*
 * Connects the code entry screen to an EmailSender: its sending events switch images on, and the
 * submit button has the typed code judged. CheckCode takes the verdict at once in local mode or
 * waits for it in a task in service mode, and both ways end in ShowVerdict. A check that fails in
 * service mode shows its own text, since it gave no verdict.
 */
#include "accounts/EmailSenderUIHandler.h"

#include "accounts/CloudAccounts.h"

#include "platform/content/Content.h"
#include "platform/text/TextUtil.h"

namespace halden {

namespace {
// A reference that is unset or whose object has gone is skipped.
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.Get()) p->SetActive(on);
}
} // namespace

void EmailSenderUIHandler::OnEnable() {
    if (engine::Button* b = btnSubmitCode.Get()) b->onClick.AddListener(this, &EmailSenderUIHandler::CheckCode);
    if (EmailSender* e = emailHandler.Get()) {
        // The returned handles are kept because OnDisable needs them to remove these listeners.
        trying_ = e->onTrySendEmail.AddListener(this, [](EmailSenderUIHandler& h) { Show(h.imageSending, true); });
        sent_ = e->onEmailSended.AddListener(this, [](EmailSenderUIHandler& h) { Show(h.imageCode, true); });
        failed_ = e->onEmailSendFailed.AddListener(this, [](EmailSenderUIHandler& h) {
            // The text is chosen before the image appears, from the lastFailure that EmailSender
            // sets before raising this event.
            if (engine::Text* t = h.textFail.Get(); t && h.emailHandler)
                t->SetText(platform::Content::Text(h.emailHandler->lastFailure == EmailSender::Failure::Recipient
                                                       ? "start.code.fail"
                                                       : "start.code.failLater"));
            Show(h.imageFail, true);
        });
    }
}

void EmailSenderUIHandler::OnDisable() {
    if (EmailSender* e = emailHandler.Get()) {
        e->onTrySendEmail.RemoveListener(trying_);
        e->onEmailSended.RemoveListener(sent_);
        e->onEmailSendFailed.RemoveListener(failed_);
    }
}

void EmailSenderUIHandler::CheckCode() {
    const engine::InputField* field = inputFieldCode.Get();
    EmailSender* e = emailHandler.Get();
    if (field && e && CloudAccounts::InUse()) {
        // The text is read at the press, so edits made while the service is answering do not
        // change what is judged.
        StartTask(CheckOnService(e->JudgeCodeAsync(field->text())), engine::TaskLifetime::UntilDestroyed);
        return;
    }
    // A missing field or sender is shown as a wrong code, in either mode.
    ShowVerdict(field && e ? e->JudgeCode(field->text()) : EmailSender::Verdict::Wrong);
}

// The future is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's temporary.
engine::Task EmailSenderUIHandler::CheckOnService(engine::Future<EmailSender::Verdict> answer) {
    engine::Result<EmailSender::Verdict> verdict = co_await std::move(answer);
    if (!verdict.Ok()) {
        // The service did not answer: nothing was judged, the student may press again.
        if (engine::Text* t = textIncorrect.Get()) t->SetText(platform::Content::Text("accounts.signUp.notChecked"));
        Show(imageCodeCorrect, false);
        Show(imageCodeIncorrect, true);
        co_return;
    }
    ShowVerdict(verdict.Value());
}

// Both images are set each time, so the result of an earlier press is replaced. A correct code
// leaves the error text unchanged, as its image is hidden.
void EmailSenderUIHandler::ShowVerdict(EmailSender::Verdict verdict) {
    const bool correct = verdict == EmailSender::Verdict::Correct;
    if (engine::Text* t = textIncorrect.Get(); t && !correct)
        t->SetText(platform::Content::Text(verdict == EmailSender::Verdict::Expired          ? "start.code.expired"
                                           : verdict == EmailSender::Verdict::NoAttemptsLeft ? "start.code.noAttemptsLeft"
                                                                                             : "start.code.incorrect"));
    Show(imageCodeCorrect, correct);
    Show(imageCodeIncorrect, !correct);
}

} // namespace halden
