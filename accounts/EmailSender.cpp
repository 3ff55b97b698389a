#include "accounts/EmailSender.h"

#include "engine/core/Log.h"
#include "platform/content/Content.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/system/CryptoRandom.h"
#include "platform/mail/MailSender.h"
#include "platform/text/TextUtil.h"

namespace halden {

namespace {
std::shared_ptr<platform::MailSender>& Sender() {
    static std::shared_ptr<platform::MailSender> sender;
    return sender;
}

platform::MailSettings SettingsFromConfig() {
    const auto& c = platform::Config::Instance();
    platform::MailSettings s;
    s.host = c.GetString("mail.host", "");
    s.port = c.GetInt("mail.port", 587);
    s.account = c.GetString("mail.account", "");
    s.senderAddress = c.GetString("mail.sender", "");
    s.caFile = c.GetString("mail.caFile", "");
    s.password = platform::Config::Secret("HALDEN_SMTP_PASSWORD").value_or("");
    return s;
}
} // namespace

void EmailSender::SetMailSender(std::shared_ptr<platform::MailSender> sender) { Sender() = std::move(sender); }

std::shared_ptr<platform::MailSender> EmailSender::MailSenderInUse() {
    if (!Sender()) Sender() = platform::MailSender::Create(SettingsFromConfig(), platform::AppFolders::Instance().DataFolder());
    return Sender();
}

std::string EmailSender::Body(int32_t code, const std::string& pictureUrl) {
    std::string body;
    body += "<img src=\"" + pictureUrl + "\" alt=\"" + platform::Content::Text("accounts.mail.pictureAlt") + "\" width=\"460\"height=\"200\"> ";
    body += " <br> ";
    body += "<h2 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \"> ";
    body += std::to_string(code) + "</ h2> ";
    body += " <h3 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \">" +
            platform::Content::Text("accounts.mail.codeIs") + "</ h3> ";
    return body;
}

void EmailSender::SendVerfication(const std::string& emailTarget) {
    kReceiverEmailAddress = emailTarget;
    // 1000 to 9998: the upper bound is exclusive, so 9999 is never drawn.
    lastCode = platform::CryptoRandom::RangeInt(1000, 9999);

    platform::MailMessage message;
    message.to = kReceiverEmailAddress;
    message.subject = platform::Content::Text("accounts.mail.subject");
    message.htmlBody = Body(lastCode, platform::Config::Instance().GetString("mail.pictureUrl", ""));

    onTrySendEmail.Invoke();
    // Dropped when the sign-up screen is gone by the time the mail server answers.
    MailSenderInUse()->Send(message).Then(this, [this](const engine::Result<void>& r) {
        const bool sent = r.Ok();
        if (!sent) {
            engine::Log("Email error: " + r.ErrorText());
            onEmailSendFailed.Invoke();
        }
        engine::Log("Email sent!");
        if (sent) onEmailSended.Invoke();
    });
}

bool EmailSender::CheckIntroducedCodeIsCorrect(const std::string& strCode) const {
    auto typed = platform::TextUtil::ParseInt(strCode);
    return typed && *typed == lastCode;
}

} // namespace halden
