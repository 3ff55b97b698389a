#pragma once
// Sending e-mail: the message, the mail account's settings and the sender interface.
//
// The app sends one kind of mail (the sign-up verification code), composed as HTML. A
// MailSender hands it to a server (SmtpMailSender) or, on a machine without mail settings,
// drops it into an outbox folder as an .eml file (OutboxMailSender). MailSender::Create picks
// the backend from the settings.
//
// Contract shared by the backends:
// - Send() is called on the main thread and returns at once; the outcome arrives as a
//   Future<void> whose continuations run on the main thread.
// - Failures are returned, not logged: the caller writes the one log line the student's
//   support would look for (the sign-up screen logs "Email error: ..." itself).
// - The password in MailSettings is never logged, shown or written to a file.

#include "engine/core/Future.h"
#include "engine/core/Result.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct MailMessage {
    // Plain addresses ("name@example.org"), without display names. An empty `from` means the
    // sender address of the mail settings.
    std::string from{};
    std::string to{};
    // UTF-8; written as RFC 2047 encoded words when it is not plain ASCII. Line breaks become
    // spaces, because a subject is one line.
    std::string subject{};
    // UTF-8 HTML, sent as text/html; charset=UTF-8, quoted-printable.
    std::string htmlBody{};
};

// The app's own mail account. Read from the app's configuration; the password from an
// environment variable, never from a file in the repository.
struct MailSettings {
    // Submission server. Empty: no mail is sent, messages go to the outbox folder instead.
    std::string host{};
    int port = 587;
    // Login name for the server.
    std::string account{};
    // From address of messages that name none; empty: the account.
    std::string senderAddress{};
    std::string password{};
    // A PEM file of extra certificate authorities trusted in addition to the system's (a test
    // server's own CA). Certificates are always validated; there is no way to turn that off.
    std::string caFile{};
    // Limit for the whole transfer: connecting, TLS, login and the message.
    std::chrono::milliseconds timeout{60'000};

    // The From address used when a message names none.
    const std::string& DefaultFrom() const { return senderAddress.empty() ? account : senderAddress; }
};

class MailSender {
public:
    virtual ~MailSender() = default;

    // Starts sending `message`; see the contract at the top of this file. The message is
    // copied: nothing is retained from the caller.
    virtual engine::Future<void> Send(const MailMessage& message) = 0;

    // The backend for `settings`: SMTP when a host is configured, otherwise the outbox in
    // `dataFolder`/outbox.
    static std::unique_ptr<MailSender> Create(const MailSettings& settings,
                                              const std::filesystem::path& dataFolder);
};

// True when a sending failed because the recipient's address was refused (by the message's
// checks or by the server), as opposed to a failure of the server, the connection or the
// settings. Every backend's recipient refusals begin with "the recipient address".
bool IsRecipientRefused(std::string_view errorText);

// True for a plain ASCII address "local@domain" that cannot break out of a header or an SMTP
// command: no spaces, controls, angle brackets, quotes or other specials.
bool IsValidMailAddress(std::string_view address);

// `text` as a header value: unchanged when it is short printable ASCII, otherwise RFC 2047
// "B" encoded words of UTF-8, each at most 75 characters and never splitting a character,
// folded onto continuation lines. `headerNameLength` is the length of "Name: " in front of it.
std::string EncodeHeaderText(std::string_view text, size_t headerNameLength);

// `text` as quoted-printable (RFC 2045) with CRLF line ends: lines of at most 76 characters,
// any line break form in the input becomes a hard CRLF break, and a dot at the start of a line
// is encoded so that no transport mistakes it for the end of the message.
std::string EncodeQuotedPrintable(std::string_view text);

// The complete message (headers with Date and Message-ID, blank line, body) with CRLF line
// ends, as an SMTP server receives it or as an .eml file holds it. Fails for an invalid From or
// To address.
engine::Result<std::string> ComposeMimeMessage(const MailMessage& message);

} // namespace platform
