#pragma once
// Mail through an SMTP submission server (libcurl).
//
// Each message travels on its own worker thread: connect to host:port, upgrade the connection
// with STARTTLS (required: a server that does not offer it fails the sending before the
// password is sent), validate the server's certificate and host name by the system's rules
// plus MailSettings::caFile, log in with the account, hand over the message. The time limit of
// the settings covers all of it.
//
// Shutdown: destroying the sender stops the transfers still under way and waits for their
// threads (about a second at most); their futures fail with "abandoned". A worker never
// touches the sender: it owns copies of what it needs.

#include "platform/mail/MailSender.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

class SmtpMailSender final : public MailSender {
public:
    // `settings.host` must not be empty (MailSender::Create chooses the outbox then).
    explicit SmtpMailSender(MailSettings settings);
    ~SmtpMailSender() override;
    SmtpMailSender(const SmtpMailSender&) = delete;
    SmtpMailSender& operator=(const SmtpMailSender&) = delete;

    // Main thread. A message that cannot be composed (an invalid address) fails at the next
    // drain without any connection; errors name what went wrong (refused login, untrusted
    // certificate, no connection, time limit) and never contain the password.
    engine::Future<void> Send(const MailMessage& message) override;

    // The same submission on the calling thread, for a program without a main loop (the cloud
    // service's request threads). `settings.host` must not be empty.
    static engine::Result<void> SendNow(const MailSettings& settings, const MailMessage& message);

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinishedJobs();

    MailSettings settings_;
    std::shared_ptr<std::atomic<bool>> stopping_;
    std::vector<Job> jobs_; // main thread only
};

} // namespace platform
