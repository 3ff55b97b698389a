#pragma once
// The mail backend of a machine without mail settings: every message becomes an .eml file in
// an outbox folder of the app's data folder, so that a student (or a developer) can open it
// with any mail reader and read the verification code there. Sending always succeeds unless
// the file cannot be written.

#include "platform/mail/MailSender.h"

#include <filesystem>
#include <string>

namespace platform {

struct OutboxMailSenderOptions {
    // Created, with its parents, by the first message.
    std::filesystem::path folder{};
    // From address of messages that name none.
    std::string senderAddress = "halden@localhost";
};

class OutboxMailSender final : public MailSender {
public:
    explicit OutboxMailSender(OutboxMailSenderOptions options);

    // Writes the message to a new file (name: UTC time and a random part, only letters, digits,
    // '-' and '.'; readable by the owner only, since it holds a code) and logs the file's path,
    // never its content. The file is complete when the future succeeds. Main thread.
    engine::Future<void> Send(const MailMessage& message) override;

    const std::filesystem::path& Folder() const { return options_.folder; }

private:
    OutboxMailSenderOptions options_;
};

} // namespace platform
