/*
 * Submits mail to an SMTP server through libcurl, either on a worker thread per message (Send) or
 * on the caller's thread (SendNow). Both compose the text and build the server URL first, so a bad
 * address or bad settings fail before a transfer starts, and both then run Transfer. Transfer
 * feeds the text to libcurl through ReadMessage and polls a stop flag through AbortWhenStopping.
 * The workers of one sender share that flag; its destructor raises it and then joins them. A
 * stopped transfer yields no result, which is different from a failed one.
 */
#include "platform/mail/SmtpMailSender.h"
#include "platform/http/CurlLibrary.h"

#include "engine/core/MainThread.h"
#include "platform/http/ExtraCertificateAuthorities.h"

#include <fmt/format.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cassert>
#include <cstring>
#include <optional>

namespace platform {

namespace {

using VoidResult = engine::Result<void>;

// Read position of one transfer. It only refers to the text, which must outlive easy_perform.
struct Upload {
    const std::string& text;
    size_t offset = 0;
};

// libcurl asks for the message piece by piece. With 20000 bytes of text and a buffer of 16384, the
// calls return 16384, then 3616, then 0, which means the end. The offset never passes the size, so
// the subtraction cannot wrap.
size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    size_t n = std::min(size * count, upload->text.size() - upload->offset);
    std::memcpy(buffer, upload->text.data() + upload->offset, n);
    upload->offset += n;
    return n;
}

// `aborted` records that the transfer ended because of the flag, so that Transfer can tell this
// from an error of the server or the network.
struct StopCheck {
    const std::atomic<bool>& stopping;
    bool aborted = false;
};

// libcurl calls this at least about once a second, also while it waits for the server.
int AbortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* check = static_cast<StopCheck*>(user);
    if (!check->stopping.load()) return 0;
    check->aborted = true;
    // A value other than 0 makes libcurl give up the transfer, and easy_perform returns with an
    // error code.
    return 1;
}

// Checks the settings and builds the URL. A port of 0 or 65536 is refused here with its own
// message, before libcurl sees it.
engine::Result<std::string> SubmissionUrl(const MailSettings& settings) {
    using StringResult = engine::Result<std::string>;
    // libcurl is loaded here, with the first message (Curl() logs why when it cannot be).
    if (!Curl().Ok()) return StringResult::Failure("cannot start a mail transfer (" + Curl().Error() + ")");
    if (settings.port < 1 || settings.port > 65535)
        return StringResult::Failure(fmt::format("the mail server port {} is not valid", settings.port));
    std::unique_ptr<CURLU, decltype(Curl().url_cleanup)> url(Curl().url(), Curl().url_cleanup);
    std::string port = std::to_string(settings.port);
    // The URL is assembled part by part so that a host name cannot smuggle in a path, a user
    // or another scheme: libcurl rejects a host with such characters.
    if (!url || Curl().url_set(url.get(), CURLUPART_SCHEME, "smtp", 0) != CURLUE_OK ||
        Curl().url_set(url.get(), CURLUPART_HOST, settings.host.c_str(), 0) != CURLUE_OK ||
        Curl().url_set(url.get(), CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK)
        return StringResult::Failure("the mail server's host name is not valid");
    char* text = nullptr;
    if (Curl().url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return StringResult::Failure("the mail server's host name is not valid");
    // The text belongs to libcurl, so it is copied and then released with libcurl's own free.
    std::string result = text;
    Curl().free(text);
    return result;
}

// Makes the error text: a plain sentence chosen by the code, then libcurl's detail in parentheses.
// When the error buffer stayed empty, the general text for the code takes its place, so the
// parentheses are filled either way. Neither the account nor the password is added here.
std::string Describe(CURLcode code, const char* detail, const MailSettings& settings) {
    std::string what;
    switch (code) {
    case CURLE_LOGIN_DENIED: what = "the mail server refused the login"; break;
    case CURLE_COULDNT_RESOLVE_HOST: what = fmt::format("cannot find the mail server {}", settings.host); break;
    case CURLE_COULDNT_CONNECT:
        what = fmt::format("cannot connect to the mail server {}:{}", settings.host, settings.port);
        break;
    case CURLE_PEER_FAILED_VERIFICATION: what = "the mail server's certificate is not trusted"; break;
    case CURLE_USE_SSL_FAILED: what = "the mail server does not offer STARTTLS"; break;
    case CURLE_SSL_CACERT_BADFILE: what = "cannot read the extra certificate authorities"; break;
    case CURLE_OPERATION_TIMEDOUT:
        what = fmt::format("the mail server did not finish within {} ms", settings.timeout.count());
        break;
    default:
        // libcurl reports a recipient the server refused as "RCPT failed: <reply code>".
        if (detail && std::string_view(detail).starts_with("RCPT failed"))
            what = "the recipient address was refused by the mail server";
        else
            what = "the mail server did not take the message";
        break;
    }
    return fmt::format("{} ({})", what, detail && *detail ? detail : Curl().easy_strerror(code));
}

// One whole submission, on a worker thread. Nothing when it was stopped by the sender's
// destruction.
std::optional<VoidResult> Transfer(const MailSettings& settings, const std::string& url, const std::string& from,
                                   const std::string& to, const std::string& text, const std::atomic<bool>& stopping) {
    std::unique_ptr<CURL, decltype(Curl().easy_cleanup)> curl(Curl().easy_init(), Curl().easy_cleanup);
    if (!curl) return VoidResult::Failure("cannot start a mail transfer");
    // libcurl does not copy this list, so it is owned here until easy_perform has returned. The
    // angle brackets are the SMTP form of an address.
    std::unique_ptr<curl_slist, decltype(Curl().slist_free_all)> recipients(
        Curl().slist_append(nullptr, ("<" + to + ">").c_str()), Curl().slist_free_all);
    std::string mailFrom = "<" + from + ">";
    // Starts empty so that Describe can tell when libcurl wrote no detail.
    char detail[CURL_ERROR_SIZE] = "";
    Upload upload{text};
    StopCheck stopCheck{stopping};
    CURL* c = curl.get();

    Curl().easy_setopt(c, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    Curl().easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    // Transfers run on worker threads, where libcurl must not use signals for its time limits.
    Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
    // STARTTLS before anything else, the login included; the certificate and the host name
    // are checked (libcurl's defaults, stated here because they matter).
    Curl().easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    Curl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        // If the extra authorities cannot be added, the transfer fails here, before any
        // connection, and does not go on without them.
        if (!TrustExtraCaFile(c, &settings.caFile))
            return VoidResult::Failure("extra certificate authorities are not supported by this libcurl");
    }
    Curl().easy_setopt(c, CURLOPT_USERNAME, settings.account.c_str());
    Curl().easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    Curl().easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
    Curl().easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    Curl().easy_setopt(c, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(c, CURLOPT_READFUNCTION, ReadMessage);
    Curl().easy_setopt(c, CURLOPT_READDATA, &upload);
    Curl().easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    // libcurl calls the progress function only when NOPROGRESS is 0; without this line the stop
    // flag would not be looked at.
    Curl().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    Curl().easy_setopt(c, CURLOPT_XFERINFODATA, &stopCheck);

    CURLcode code = Curl().easy_perform(c);
    // Must come before the check of `code`, because a stop also gives an error code and would be
    // reported as a failure of the server.
    if (stopCheck.aborted) return std::nullopt;
    if (code != CURLE_OK) return VoidResult::Failure(Describe(code, detail, settings));
    return VoidResult::Success();
}

} // namespace

SmtpMailSender::SmtpMailSender(MailSettings settings)
    : settings_(std::move(settings)), stopping_(std::make_shared<std::atomic<bool>>(false)) {
    assert(!settings_.host.empty() && "an SMTP sender needs a host; use the outbox without one");
}

// The flag goes up before the joins: joining first could wait for the whole time limit of a
// transfer. Each thread must be joined, since destroying a std::thread that is still joinable ends
// the program.
SmtpMailSender::~SmtpMailSender() {
    stopping_->store(true);
    for (Job& job : jobs_) job.thread.join();
}

// Removes the workers that are done. `finished` is the last thing a worker sets, so the join waits
// only for the thread's exit and never for a transfer. A finished thread stays in the list until
// the next Send reaches this call or the sender is destroyed.
void SmtpMailSender::JoinFinishedJobs() {
    std::erase_if(jobs_, [](Job& job) {
        if (!job.finished->load()) return false;
        job.thread.join();
        return true;
    });
}

engine::Future<void> SmtpMailSender::Send(const MailMessage& message) {
    assert(engine::MainThread::IsMainThread());
    MailMessage complete = message;
    // The same sender address goes into the composed text and, through Transfer, into the SMTP
    // envelope.
    if (complete.from.empty()) complete.from = settings_.DefaultFrom();
    auto text = ComposeMimeMessage(complete);
    if (!text) return engine::Future<void>::FromResult(VoidResult::Failure(text.ErrorText()));
    auto url = SubmissionUrl(settings_);
    if (!url) return engine::Future<void>::FromResult(VoidResult::Failure(url.ErrorText()));

    JoinFinishedJobs();
    engine::Promise<void> promise;
    // The future must be taken before the promise moves into the worker.
    engine::Future<void> future = promise.GetFuture();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The worker holds its own share of the stop flag and of `finished`, so both stay valid
    // whichever side lets go first.
    std::thread thread([settings = settings_, url = std::move(url).Value(), from = complete.from, to = complete.to,
                        text = std::move(text).Value(), stopping = stopping_, finished,
                        promise = std::move(promise)]() mutable {
        if (auto outcome = Transfer(settings, url, from, to, text, *stopping)) promise.SetResult(std::move(*outcome));
        // Otherwise the promise goes with this thread and its future fails with "abandoned".
        finished->store(true);
    });
    jobs_.push_back(Job{std::move(thread), std::move(finished)});
    return future;
}

engine::Result<void> SmtpMailSender::SendNow(const MailSettings& settings, const MailMessage& message) {
    MailMessage complete = message;
    if (complete.from.empty()) complete.from = settings.DefaultFrom();
    auto text = ComposeMimeMessage(complete);
    if (!text) return VoidResult::Failure(text.ErrorText());
    auto url = SubmissionUrl(settings);
    if (!url) return VoidResult::Failure(url.ErrorText());
    // This flag is never raised, so Transfer cannot be stopped here and has a result; "abandoned"
    // only serves to unwrap the optional.
    const std::atomic<bool> never{false};
    return Transfer(settings, url.Value(), complete.from, complete.to, text.Value(), never).value_or(VoidResult::Failure("abandoned"));
}

} // namespace platform
