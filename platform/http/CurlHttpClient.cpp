#include "platform/http/CurlHttpClient.h"
#include "platform/http/CurlLibrary.h"

#include "engine/core/MainThread.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <mutex>
#include <thread>

namespace platform {

namespace {

using ResponseResult = engine::Result<HttpResponse>;
using ProgressCallback = std::function<void(const HttpProgress&)>;

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (Curl().url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string result = text;
    Curl().free(text);
    return result;
}

struct ParsedUrl {
    std::string scheme;
    // What error texts show: scheme, host, port and path; never a user, password or query,
    // which may carry a token.
    std::string shown;
};

engine::Result<ParsedUrl> ParseUrl(const std::string& text) {
    std::unique_ptr<CURLU, decltype(Curl().url_cleanup)> url(Curl().url(), Curl().url_cleanup);
    if (!url || Curl().url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return engine::Result<ParsedUrl>::Failure("download failed: not a valid web address");
    ParsedUrl parsed;
    parsed.scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    std::string port = UrlPart(url.get(), CURLUPART_PORT);
    parsed.shown = parsed.scheme + "://" + UrlPart(url.get(), CURLUPART_HOST) + (port.empty() ? "" : ":" + port) +
                   UrlPart(url.get(), CURLUPART_PATH);
    return parsed;
}

// One request, from Get() to its result. Set up on the main thread, then owned by the worker.
struct Transfer {
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
    }

    void Report(std::int64_t received, std::int64_t total) {
        reported = received;
        engine::MainThread::Post([callback = onProgress, progress = HttpProgress{received, std::max<std::int64_t>(total, 0)}] {
            (*callback)(progress);
        });
    }

    CURL* easy = nullptr;
    engine::Promise<HttpResponse> promise;
    HttpRequestOptions options;
    // Shared with the reports posted to the main thread, which may outlive the transfer.
    std::shared_ptr<const ProgressCallback> onProgress;
    std::string shownUrl;
    std::vector<std::uint8_t> body;
    bool tooLarge = false;
    std::int64_t reported = -1;
    char detail[CURL_ERROR_SIZE] = "";
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (static_cast<std::int64_t>(transfer->body.size() + n) > transfer->options.maxBytes) {
        transfer->tooLarge = true;
        return 0; // any count other than n stops the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + n);
    return n;
}

// Reports every change of the count. libcurl reads in blocks of up to 16 KiB and the main
// thread runs all reports of a frame in one drain, so even a large download stays cheap.
int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (received != transfer->reported) transfer->Report(received, total);
    return 0;
}

ResponseResult Outcome(Transfer& transfer, CURLcode code) {
    const HttpRequestOptions& options = transfer.options;
    long status = 0;
    Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    auto failure = [&](std::string_view what, bool withDetail) {
        std::string text = fmt::format("download of {} failed: {}", transfer.shownUrl, what);
        if (withDetail) text += fmt::format(" ({})", transfer.detail[0] ? transfer.detail : Curl().easy_strerror(code));
        return ResponseResult::Failure(std::move(text));
    };
    if (code == CURLE_OK) {
        if (status >= 400) return failure(fmt::format("HTTP status {}", status), false);
        HttpResponse response;
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
        const char* contentType = nullptr;
        Curl().easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
        if (contentType) response.contentType = contentType;
        return response;
    }
    switch (code) {
    case CURLE_FILESIZE_EXCEEDED:
        return failure(fmt::format("the body is larger than the limit of {} bytes", options.maxBytes), false);
    case CURLE_WRITE_ERROR:
        if (transfer.tooLarge)
            return failure(fmt::format("the body is larger than the limit of {} bytes", options.maxBytes), false);
        return failure("cannot keep the body", true);
    case CURLE_OPERATION_TIMEDOUT:
        return failure(fmt::format("no complete answer within {} ms", options.timeout.count()), true);
    case CURLE_TOO_MANY_REDIRECTS: return failure(fmt::format("more than {} redirects", options.maxRedirects), true);
    case CURLE_UNSUPPORTED_PROTOCOL: return failure("redirected to an address that is neither http nor https", true);
    case CURLE_COULDNT_RESOLVE_HOST: return failure("cannot resolve the host name", true);
    case CURLE_COULDNT_CONNECT: return failure("cannot connect to the server", true);
    case CURLE_PEER_FAILED_VERIFICATION: return failure("the server's certificate is not trusted", true);
    default: return failure("the transfer broke off", true);
    }
}

} // namespace

// The worker thread and the transfers it runs. Frame by frame of the worker's loop:
//   1. take the requests Get() queued (under the lock) into the multi handle;
//   2. let libcurl move every transfer on; finish the ones that are done (post the result);
//   3. sleep in Curl().multi_poll until a socket is ready, a libcurl timer is due, or Get() or
//      the destructor wakes it.
class CurlHttpClient::Worker {
public:
    Worker() : multi_(Curl().multi_init()) {
        assert(multi_ && "libcurl could not make a multi handle");
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        Curl().multi_wakeup(multi_);
        thread_.join();
        Curl().multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        Curl().multi_wakeup(multi_);
    }

private:
    void Run() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                for (auto& transfer : incoming_) {
                    Curl().multi_add_handle(multi_, transfer->easy);
                    running_.push_back(std::move(transfer));
                }
                incoming_.clear();
            }
            int stillRunning = 0;
            Curl().multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* message = Curl().multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                // The message dies with its handle: copy what Finish needs first.
                CURL* easy = message->easy_handle;
                CURLcode code = message->data.result;
                Finish(easy, code);
            }
            Curl().multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Stopped: the transfers go without a result, so their futures fail with "abandoned".
        for (auto& transfer : running_) Curl().multi_remove_handle(multi_, transfer->easy);
        running_.clear();
        std::lock_guard lock(mutex_);
        incoming_.clear();
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = std::find_if(running_.begin(), running_.end(), [&](auto& t) { return t->easy == easy; });
        assert(it != running_.end());
        std::unique_ptr<Transfer> transfer = std::move(*it);
        running_.erase(it);
        Curl().multi_remove_handle(multi_, easy);

        ResponseResult result = Outcome(*transfer, code);
        if (result && transfer->onProgress) {
            auto received = static_cast<std::int64_t>(result.Value().body.size());
            curl_off_t total = 0;
            Curl().easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            if (received != transfer->reported) transfer->Report(received, total);
        }
        transfer->promise.SetResult(std::move(result));
    }

    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> incoming_;

    CURLM* multi_;
    std::vector<std::unique_ptr<Transfer>> running_; // worker thread only
    std::thread thread_;
};

// libcurl and the worker thread start with the first request: a client that is only made costs
// nothing.
CurlHttpClient::CurlHttpClient(CurlHttpClientOptions options) : options_(std::move(options)) {}

CurlHttpClient::~CurlHttpClient() = default;

engine::Future<HttpResponse> CurlHttpClient::StartGet(const std::string& url, HttpRequestOptions options) {
    assert(engine::MainThread::IsMainThread());
    assert(options.timeout.count() > 0 && options.maxBytes > 0 && options.maxRedirects >= 0);
    if (!Curl().Ok())
        return engine::Future<HttpResponse>::FromResult(ResponseResult::Failure("download failed: " + Curl().Error()));
    auto parsed = ParseUrl(url);
    if (!parsed) return engine::Future<HttpResponse>::FromResult(ResponseResult::Failure(parsed.ErrorText()));
    if (parsed.Value().scheme != "http" && parsed.Value().scheme != "https")
        return engine::Future<HttpResponse>::FromResult(ResponseResult::Failure(
            fmt::format("download of {} failed: only http and https addresses are fetched", parsed.Value().shown)));

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = Curl().easy_init();
    if (!transfer->easy)
        return engine::Future<HttpResponse>::FromResult(ResponseResult::Failure("download failed: libcurl is out of memory"));
    transfer->options = std::move(options);
    transfer->shownUrl = parsed.Value().shown;
    if (transfer->options.onProgress) {
        transfer->onProgress = std::make_shared<const ProgressCallback>(std::move(transfer->options.onProgress));
        transfer->options.onProgress = nullptr;
    }

    CURL* c = transfer->easy;
    const HttpRequestOptions& o = transfer->options;
    Curl().easy_setopt(c, CURLOPT_URL, url.c_str());
    // Also for redirects: a server must not send us to file://, ftp:// or the like.
    Curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
    Curl().easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
    Curl().easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeout.count()));
    Curl().easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    Curl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(c, CURLOPT_USERAGENT, options_.userAgent.c_str());
    Curl().easy_setopt(c, CURLOPT_ERRORBUFFER, transfer->detail);
    Curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    Curl().easy_setopt(c, CURLOPT_WRITEDATA, transfer.get());
    if (transfer->onProgress) {
        Curl().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ReportProgress);
        Curl().easy_setopt(c, CURLOPT_XFERINFODATA, transfer.get());
    }

    engine::Future<HttpResponse> future = transfer->promise.GetFuture();
    if (!worker_) worker_ = std::make_unique<Worker>();
    worker_->Add(std::move(transfer));
    return future;
}

} // namespace platform
