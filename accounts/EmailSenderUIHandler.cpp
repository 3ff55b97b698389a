#include "accounts/EmailSenderUIHandler.h"

#include "platform/text/TextUtil.h"

namespace halden {

namespace {
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.Get()) p->SetActive(on);
}
} // namespace

void EmailSenderUIHandler::OnEnable() {
    if (engine::Button* b = btnSubmitCode.Get()) b->onClick.AddListener(this, &EmailSenderUIHandler::CheckCode);
    if (EmailSender* e = emailHandler.Get()) {
        trying_ = e->onTrySendEmail.AddListener(this, [](EmailSenderUIHandler& h) { Show(h.imageSending, true); });
        sent_ = e->onEmailSended.AddListener(this, [](EmailSenderUIHandler& h) { Show(h.imageCode, true); });
        failed_ = e->onEmailSendFailed.AddListener(this, [](EmailSenderUIHandler& h) { Show(h.imageFail, true); });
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
    const EmailSender* e = emailHandler.Get();
    const bool correct = field && e && e->CheckIntroducedCodeIsCorrect(field->text());
    Show(imageCodeCorrect, correct);
    Show(imageCodeIncorrect, !correct);
}

} // namespace halden
