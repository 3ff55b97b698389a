#pragma once
// EmailSender: makes a four-digit code, mails it as HTML to the address being signed up, and
// tells how the sending went through its events. Only the code sent last is accepted, for
// kCodeLifetime after it was made and for kCodeAttempts wrong entries; then a new code must be
// sent, so that the 9,000 codes cannot be tried one after another.
//
// A failed sending says why (lastFailure): the server refused the recipient (the address is the
// student's to check), or the server or the app's mail settings failed (nothing the student can
// mend now). The second kind is logged as a warning naming what failed.
//
// Mail settings (halden.json): mail.host, mail.port (587), mail.account, mail.sender,
// mail.pictureUrl, mail.caFile; the account's password comes from HALDEN_SMTP_PASSWORD. Without a
// host the mail goes to the outbox folder in the data folder.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Future.h"

#include "platform/system/DateTime.h"

#include <chrono>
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

    static constexpr std::chrono::minutes kCodeLifetime{15};
    static constexpr int kCodeAttempts = 5;

    enum class Failure { None, Recipient, Unavailable };
    // Why the last sending failed; None while none did.
    Failure lastFailure = Failure::None;

    enum class Verdict { Correct, Wrong, Expired, NoAttemptsLeft };
    // Judges a typed code: `strCode` read as a decimal integer (spaces and leading zeros allowed)
    // against lastCode while it is still valid. A wrong entry uses up one attempt; the same text
    // judged again (the end of editing and the confirm button both report it) does not.
    Verdict JudgeCode(const std::string& strCode);
    // New code, remembered in lastCode, mailed to `emailTarget`; returns at once.
    void SendVerfication(const std::string& emailTarget);
    // JudgeCode(strCode) == Verdict::Correct.
    bool CheckIntroducedCodeIsCorrect(const std::string& strCode);

    // With the cloud service (CloudAccounts::InUse) the service makes, mails and judges the code:
    // lastCode stays 0 and the verdict arrives later. Without it, JudgeCode's verdict at once.
    // The same text judged again gets the same answer without asking (nor using an attempt).
    engine::Future<Verdict> JudgeCodeAsync(const std::string& strCode);
    // A code was mailed (by the app or by the service) and may be judged.
    bool CodeSent() const { return lastCode != 0 || codeOnService_; }

    // The mail's HTML body for a code (the five pieces, as they stand).
    static std::string Body(int32_t code, const std::string& pictureUrl);

    // The mail service: from the settings unless one was set (tests).
    static void SetMailSender(std::shared_ptr<platform::MailSender> sender);
    static std::shared_ptr<platform::MailSender> MailSenderInUse();

private:
    void SendThroughService();
    bool codeOnService_ = false;
    std::string lastJudgedText_;
    engine::Future<Verdict> lastJudged_;
    platform::DateTime codeMadeAt_;
    int wrongAttempts_ = 0;
    std::string lastWrongText_;
};

} // namespace halden
