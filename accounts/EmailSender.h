#pragma once
// EmailSender: makes a four-digit code, mails it as HTML to the address being signed up, and
// tells how the sending went through its events. Only the code sent last is accepted.
//
// Mail settings (halden.json): mail.host, mail.port (587), mail.account, mail.sender,
// mail.pictureUrl, mail.caFile; the account's password comes from HALDEN_SMTP_PASSWORD. Without a
// host the mail goes to the outbox folder in the data folder.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class MailSender;
}

namespace halden {

class EmailSender : public engine::Component {
public:
    EmailSender() = default;
    EmailSender(const EmailSender&) = default;
    const char* TypeName() const override { return "EmailSender"; }

    std::string kReceiverEmailAddress;
    int32_t lastCode = 0;
    engine::Event<> onTrySendEmail;
    engine::Event<> onEmailSended;
    engine::Event<> onEmailSendFailed;

    // New code, remembered in lastCode, mailed to `emailTarget`; returns at once.
    void SendVerfication(const std::string& emailTarget);
    // `strCode` read as a decimal integer (spaces and leading zeros allowed) equals lastCode.
    bool CheckIntroducedCodeIsCorrect(const std::string& strCode) const;

    // The mail's HTML body for a code (the five pieces, as they stand).
    static std::string Body(int32_t code, const std::string& pictureUrl);

    // The mail service: from the settings unless one was set (tests).
    static void SetMailSender(std::shared_ptr<platform::MailSender> sender);
    static std::shared_ptr<platform::MailSender> MailSenderInUse();
};

} // namespace halden
