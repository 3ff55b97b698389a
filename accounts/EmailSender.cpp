/*
 * Makes or requests a sign-up code, sends it and judges what the student types, in one of two
 * modes. In local mode SendVerfication draws the code and JudgeCode compares against lastCode, its
 * time and its count of wrong entries. In service mode SendThroughService and JudgeCodeAsync pass
 * the work to CloudAccounts and keep only the last answer. A sending must come before a judgement,
 * since it resets the state the judgement reads. The mail sender is shared by all instances and
 * made on first use.
 */
#include "accounts/EmailSender.h"

#include "accounts/CloudAccounts.h"
#include "engine/core/Log.h"
#include "platform/content/Content.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/Config.h"
#include "platform/system/CryptoRandom.h"
#include "platform/mail/MailSender.h"
#include "platform/mail/VerificationMail.h"
#include "platform/text/TextUtil.h"

namespace halden {

namespace {
// Returned by reference so that SetMailSender and MailSenderInUse can replace the one shared
// instance.
std::shared_ptr<platform::MailSender>& Sender() {
    static std::shared_ptr<platform::MailSender> sender;
    return sender;
}

// Set when the sender was made from settings that name a mail server but no password.
bool& PasswordMissing() {
    static bool missing = false;
    return missing;
}

platform::MailSettings SettingsFromConfig() {
    const auto& c = platform::Config::Instance();
    platform::MailSettings s;
    s.host = c.GetString("mail.host", "");
    s.port = c.GetInt("mail.port", 587);
    s.account = c.GetString("mail.account", "");
    s.senderAddress = c.GetString("mail.sender", "");
    s.caFile = c.GetString("mail.caFile", "");
    // An absent secret becomes an empty password, which MailSenderInUse then tests for.
    s.password = platform::Config::Secret("HALDEN_SMTP_PASSWORD").value_or("");
    return s;
}
} // namespace

// Passing null makes the next MailSenderInUse build a sender from the settings again.
void EmailSender::SetMailSender(std::shared_ptr<platform::MailSender> sender) {
    Sender() = std::move(sender);
    PasswordMissing() = false;
}

std::shared_ptr<platform::MailSender> EmailSender::MailSenderInUse() {
    // The settings are read only while no sender exists, so a later change to them has no effect
    // on the sender already made.
    if (!Sender()) {
        const platform::MailSettings settings = SettingsFromConfig();
        // Without a host there is no login, so a missing password matters only when a host is
        // named.
        PasswordMissing() = !settings.host.empty() && settings.password.empty();
        if (PasswordMissing())
            engine::LogWarning("The mail server " + settings.host + " is set but HALDEN_SMTP_PASSWORD is not: its login will fail");
        Sender() = platform::MailSender::Create(settings, platform::AppFolders::Instance().DataFolder());
    }
    return Sender();
}

std::string EmailSender::Body(int32_t code, const std::string& pictureUrl) { return platform::VerificationMail::Body(code, pictureUrl); }

void EmailSender::SendVerfication(const std::string& emailTarget) {
    kReceiverEmailAddress = emailTarget;
    // Service mode leaves before a local code is drawn; the address is already stored because both
    // paths send to it.
    if (CloudAccounts::InUse()) return SendThroughService();
    // 1000 to 9998: the upper bound is exclusive, so 9999 is never drawn.
    lastCode = platform::CryptoRandom::RangeInt(1000, 9999);
    // The lifetime runs from here, not from delivery: a mail that takes 2 minutes to arrive leaves
    // 13 of the 15.
    codeMadeAt_ = platform::Clock::Instance().Now();
    wrongAttempts_ = 0;
    lastWrongText_.clear();
    lastFailure = Failure::None;

    platform::MailMessage message;
    message.to = kReceiverEmailAddress;
    message.subject = platform::VerificationMail::Subject();
    message.htmlBody = Body(lastCode, platform::Config::Instance().GetString("mail.pictureUrl", ""));

    // Raised after the state is reset and before the sending starts, so listeners hear of the
    // attempt before its result.
    onTrySendEmail.Invoke();
    // The callback holds a Ref instead of a bare this, because the component may be destroyed
    // before the mail server answers.
    MailSenderInUse()->Send(message).ThenDetached([self = engine::Ref<EmailSender>(this)](const engine::Result<void>& r) {
        // The flow's log lines are written also when the sign-up screen is gone meanwhile.
        const bool sent = r.Ok();
        EmailSender* sender = self.Get();
        if (!sent) {
            engine::Log("Email error: " + r.ErrorText());
            const bool recipient = platform::IsRecipientRefused(r.ErrorText());
            if (!recipient)
                engine::LogWarning("The verification mail could not be sent: " + r.ErrorText() +
                                   (PasswordMissing() ? " (HALDEN_SMTP_PASSWORD is not set)" : ""));
            if (sender) {
                // Set before the event is raised, because listeners read lastFailure to choose
                // their message.
                sender->lastFailure = recipient ? Failure::Recipient : Failure::Unavailable;
                sender->onEmailSendFailed.Invoke();
            }
        }
        engine::Log("Email sent!");
        if (sent && sender) sender->onEmailSended.Invoke();
    });
}

void EmailSender::SendThroughService() {
    // Zero makes JudgeCode answer Wrong, so an earlier local code cannot be accepted once the
    // service has taken over.
    lastCode = 0;
    codeOnService_ = true;
    // The remembered answer belongs to the previous code; if kept, the same text typed for the new
    // code would get the old verdict.
    lastJudgedText_.clear();
    lastJudged_ = {};
    lastFailure = Failure::None;
    onTrySendEmail.Invoke();
    CloudAccounts::SendCode(kReceiverEmailAddress).ThenDetached([self = engine::Ref<EmailSender>(this)](const engine::Result<void>& r) {
        EmailSender* sender = self.Get();
        if (!r.Ok()) {
            engine::Log("Email error: " + r.ErrorText());
            // The service reports a refused address with exactly this error text; any other text
            // counts as Unavailable.
            const bool recipient = r.ErrorText() == "recipient";
            if (!recipient) engine::LogWarning("The cloud service could not send the verification mail: " + r.ErrorText());
            if (sender) {
                sender->lastFailure = recipient ? Failure::Recipient : Failure::Unavailable;
                sender->onEmailSendFailed.Invoke();
            }
        }
        engine::Log("Email sent!");
        if (r.Ok() && sender) sender->onEmailSended.Invoke();
    });
}

engine::Future<EmailSender::Verdict> EmailSender::JudgeCodeAsync(const std::string& strCode) {
    // Follows how the last code was sent; a local verdict is wrapped in a finished future so
    // callers handle both modes alike.
    if (!codeOnService_) return engine::Future<Verdict>::FromResult(JudgeCode(strCode));
    // Also covers a check still under way: a second call with the same text shares the pending
    // future and sends no second request.
    if (lastJudged_.IsValid() && strCode == lastJudgedText_) return lastJudged_;
    auto promise = std::make_shared<engine::Promise<Verdict>>();
    lastJudgedText_ = strCode;
    lastJudged_ = promise->GetFuture();
    // The callback owns the promise and does not touch the component, so whoever waits gets an
    // answer even if the component has gone.
    CloudAccounts::CheckCode(kReceiverEmailAddress, strCode).ThenDetached([promise](const engine::Result<CodeVerdict>& r) {
        if (!r.Ok()) { promise->SetError(r.ErrorText()); return; }
        switch (r.Value()) {
        case CodeVerdict::Correct: { promise->SetValue(Verdict::Correct); return; }
        case CodeVerdict::Wrong: { promise->SetValue(Verdict::Wrong); return; }
        case CodeVerdict::Expired: { promise->SetValue(Verdict::Expired); return; }
        case CodeVerdict::NoAttemptsLeft: { promise->SetValue(Verdict::NoAttemptsLeft); return; }
        }
    });
    // A failed check may be asked again.
    lastJudged_.ThenDetached([self = engine::Ref<EmailSender>(this), text = strCode](const engine::Result<Verdict>& r) {
        // The text is compared so that a late failure for an earlier entry does not discard the
        // answer to a newer one.
        if (EmailSender* e = self.Get(); e && !r.Ok() && e->lastJudgedText_ == text) e->lastJudged_ = {};
    });
    return lastJudged_;
}

EmailSender::Verdict EmailSender::JudgeCode(const std::string& strCode) {
    if (lastCode == 0) return Verdict::Wrong;
    const auto age = platform::Clock::Instance().Now() - codeMadeAt_;
    // A clock set back counts as expired too: the code's age is unknown then.
    if (age < std::chrono::nanoseconds(0) || age > kCodeLifetime) return Verdict::Expired;
    // Tested before the comparison, so even the right code is refused once the attempts are used
    // up.
    if (wrongAttempts_ >= kCodeAttempts) return Verdict::NoAttemptsLeft;
    auto typed = platform::TextUtil::ParseInt(strCode);
    if (typed && *typed == lastCode) return Verdict::Correct;
    // Only the immediately preceding wrong text is remembered: 1111, 1111 costs one attempt, but
    // 1111, 2222, 1111 costs three. The fifth counted entry already returns NoAttemptsLeft.
    if (strCode != lastWrongText_) {
        lastWrongText_ = strCode;
        ++wrongAttempts_;
    }
    // The last attempt's answer already says that a new code is needed.
    return wrongAttempts_ >= kCodeAttempts ? Verdict::NoAttemptsLeft : Verdict::Wrong;
}

bool EmailSender::CheckIntroducedCodeIsCorrect(const std::string& strCode) { return JudgeCode(strCode) == Verdict::Correct; }

} // namespace halden
