#pragma once
// EmailSenderUIHandler: the code screen: it shows the progress of the sending and whether the
// typed code is right. With textFail and textIncorrect it also says why: a refused address or a
// mail that cannot be sent now; a wrong, expired or used-up code.

#include "accounts/EmailSender.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace halden {

class EmailSenderUIHandler : public engine::Component {
public:
    EmailSenderUIHandler() = default;
    EmailSenderUIHandler(const EmailSenderUIHandler&) = default;
    const char* TypeName() const override { return "EmailSenderUIHandler"; }

    engine::Ref<engine::Button> btnSubmitCode;
    engine::Ref<engine::InputField> inputFieldCode;
    engine::Ref<EmailSender> emailHandler;
    engine::Ref<engine::Object> imageSending;
    engine::Ref<engine::Object> imageCode;
    engine::Ref<engine::Object> imageFail;
    engine::Ref<engine::Object> imageCodeCorrect;
    engine::Ref<engine::Object> imageCodeIncorrect;
    engine::Ref<engine::Text> textFail;       // inside imageFail
    engine::Ref<engine::Text> textIncorrect;  // inside imageCodeIncorrect

    void CheckCode();
    void ShowVerdict(EmailSender::Verdict verdict);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task CheckOnService(engine::Future<EmailSender::Verdict> answer);
    engine::ListenerId trying_, sent_, failed_;
};

} // namespace halden
