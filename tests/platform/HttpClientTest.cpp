// Downloads through CurlHttpClient from a cpp-httplib server that each test starts on
// 127.0.0.1 with a port of its own.

#include "platform/http/CurlHttpClient.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using engine::Future;
using platform::CurlHttpClient;
using platform::HttpProgress;
using platform::HttpRequestOptions;
using platform::HttpResponse;
using testsupport::Await;
using testsupport::DrainUntil;

// A picture's worth of bytes: the PNG signature, then every byte value, zeros included.
std::string PictureBytes() {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    for (int i = 0; bytes.size() < 40'000; ++i) bytes += static_cast<char>((i * 7919 + i / 251) & 0xFF);
    return bytes;
}

std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The test's web server. Endpoints:
//   /picture.png  the picture, image/png          /old-picture  302 to /picture.png
//   /missing      404                             /broken       500
//   /loop         302 to itself                   /to-file      302 to file:///etc/passwd
//   /big          100 KB with Content-Length      /big-chunked  100 KB, chunked, no length
//   /slow         answers only when the test lets it (or at the server's end)
//   /gate         answers once `gateSize` requests wait there together
//   /halves       sends half of PictureBytes(), then the rest once the test lets it
class LocalHttpServer {
public:
    explicit LocalHttpServer(int gateSize = 0) : gateSize_(gateSize) {
        const std::string picture = PictureBytes();
        server_.Get("/picture.png", [picture](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        server_.Get("/old-picture", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/picture.png"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100'000, 'b'), "application/octet-stream");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 100'000) {
                    sink.done();
                    return true;
                }
                std::string block(10'000, 'c');
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++slowRequests_;
            changed_.notify_all();
            changed_.wait_for(lock, 20s, [&] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++atGate_;
            changed_.notify_all();
            bool opened = changed_.wait_for(lock, 20s, [&] { return atGate_ >= gateSize_ || released_; });
            res.set_content(opened ? "together" : "alone", "text/plain");
        });
        server_.Get("/halves", [this, picture](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(picture.size(), "image/png", [this, picture](size_t offset, size_t, httplib::DataSink& sink) {
                size_t half = picture.size() / 2;
                if (offset == 0) return sink.write(picture.data(), half);
                std::unique_lock lock(mutex_);
                changed_.wait_for(lock, 20s, [&] { return released_; });
                return sink.write(picture.data() + offset, picture.size() - offset);
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        EXPECT_GT(port_, 0) << "cannot bind the test web server";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only works once the server runs.
        EXPECT_TRUE(DrainUntil([&] { return server_.is_running(); }));
    }

    ~LocalHttpServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }

    // Lets /slow answer and /halves send its second half.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    int SlowRequests() {
        std::lock_guard lock(mutex_);
        return slowRequests_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int slowRequests_ = 0;
    int atGate_ = 0;
    const int gateSize_;
};

// A port on 127.0.0.1 that is bound but not listening: connections to it are refused.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "cannot bind a local port";
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
    }
    void TearDown() override { engine::MainThread::Clear(); }
};

TEST_F(HttpClientTest, DownloadsThePictureBytesAndTheirContentTypeOntoTheMainThread) {
    LocalHttpServer server;
    CurlHttpClient client;
    Future<HttpResponse> future = client.Get(server.Url("/picture.png"));
    std::optional<std::thread::id> ranOn;
    future.ThenDetached([&](const engine::Result<HttpResponse>&) { ranOn = std::this_thread::get_id(); });

    auto result = Await(future);
    ASSERT_TRUE(result) << result.ErrorText();
    EXPECT_EQ(result.Value().status, 200);
    EXPECT_EQ(result.Value().contentType, "image/png");
    EXPECT_EQ(result.Value().body, AsBytes(PictureBytes()));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, FollowsARedirectUnlessToldNotTo) {
    LocalHttpServer server;
    CurlHttpClient client;
    auto followed = Await(client.Get(server.Url("/old-picture")));
    ASSERT_TRUE(followed) << followed.ErrorText();
    EXPECT_EQ(followed.Value().status, 200);
    EXPECT_EQ(followed.Value().body, AsBytes(PictureBytes()));

    auto notFollowed = Await(client.Get(server.Url("/old-picture"), HttpRequestOptions{.followRedirects = false}));
    ASSERT_TRUE(notFollowed) << notFollowed.ErrorText();
    EXPECT_EQ(notFollowed.Value().status, 302);
}

TEST_F(HttpClientTest, EveryKindOfFailureIsAnErrorThatSaysWhatWentWrong) {
    LocalHttpServer server;
    RefusingPort refusing;
    CurlHttpClient client;
    const std::string local = server.Url("");
    const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.Port());
    struct Case {
        std::string url;
        HttpRequestOptions options;
        std::string error;
    };
    const Case cases[] = {
        {local + "/missing", {}, "download of " + local + "/missing failed: HTTP status 404"},
        {local + "/broken", {}, "download of " + local + "/broken failed: HTTP status 500"},
        {local + "/loop", {.maxRedirects = 3}, "download of " + local + "/loop failed: more than 3 redirects"},
        {local + "/to-file", {}, "download of " + local + "/to-file failed: redirected to an address that is neither http nor https"},
        {local + "/big", {.maxBytes = 1000}, "download of " + local + "/big failed: the body is larger than the limit of 1000 bytes"},
        {local + "/big-chunked", {.maxBytes = 1000}, "download of " + local + "/big-chunked failed: the body is larger than the limit of 1000 bytes"},
        {local + "/slow", {.timeout = 200ms}, "download of " + local + "/slow failed: no complete answer within 200 ms"},
        {refused + "/picture.png", {}, "download of " + refused + "/picture.png failed: cannot connect to the server"},
        {"http://no-such-host.invalid/picture.png", {}, "download of http://no-such-host.invalid/picture.png failed: cannot resolve the host name"},
        {"ftp://127.0.0.1/picture.png", {}, "download of ftp://127.0.0.1/picture.png failed: only http and https addresses are fetched"},
        {"file:///etc/passwd", {}, "download of file:///etc/passwd failed: only http and https addresses are fetched"},
        {"not an address", {}, "download failed: not a valid web address"},
        {"", {}, "download failed: not a valid web address"},
        // A token in the query or the user part never shows in the text.
        {"http://ana:secret@127.0.0.1:" + std::to_string(server.Port()) + "/missing?token=abc#top", {},
         "download of " + local + "/missing failed: HTTP status 404"},
    };
    for (const Case& c : cases) {
        auto result = Await(client.Get(c.url, c.options));
        ASSERT_FALSE(result) << c.url;
        // Some texts end with libcurl's own detail in brackets.
        EXPECT_EQ(result.ErrorText().substr(0, c.error.size()), c.error) << result.ErrorText();
        EXPECT_EQ(result.ErrorText().find("secret"), std::string::npos) << result.ErrorText();
        EXPECT_EQ(result.ErrorText().find("token"), std::string::npos) << result.ErrorText();
    }
}

TEST_F(HttpClientTest, ProgressIsReportedOnTheMainThreadWhileDataArrivesAndBeforeTheResult) {
    LocalHttpServer server;
    CurlHttpClient client;
    const auto size = static_cast<std::int64_t>(PictureBytes().size());
    std::vector<HttpProgress> reports;
    bool resultArrived = false;
    bool reportAfterResult = false;
    bool reportOffMainThread = false;
    HttpRequestOptions options{.onProgress = [&](const HttpProgress& progress) {
        reportOffMainThread |= !engine::MainThread::IsMainThread();
        reportAfterResult |= resultArrived;
        reports.push_back(progress);
        // The second half only leaves the server once the first one has been reported.
        if (progress.received >= size / 2) server.Release();
    }};
    Future<HttpResponse> future = client.Get(server.Url("/halves"), options);
    future.ThenDetached([&](const engine::Result<HttpResponse>&) { resultArrived = true; });

    auto result = Await(future);
    ASSERT_TRUE(result) << result.ErrorText();
    EXPECT_EQ(static_cast<std::int64_t>(result.Value().body.size()), size);
    EXPECT_FALSE(reportOffMainThread);
    EXPECT_FALSE(reportAfterResult);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](auto& p) { return p.received >= size / 2 && p.received < size; }))
        << "a report came while the second half was held back";
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].received, reports[i - 1].received);
    EXPECT_EQ(reports.back().received, size);
    EXPECT_EQ(reports.back().total, size) << "the server sent a Content-Length";
}

TEST_F(HttpClientTest, SeveralDownloadsRunAtTheSameTime) {
    constexpr int kCount = 4;
    LocalHttpServer server(kCount); // /gate answers only when all of them wait there at once
    CurlHttpClient client;
    std::vector<Future<HttpResponse>> futures;
    for (int i = 0; i < kCount; ++i) futures.push_back(client.Get(server.Url("/gate")));
    for (auto& future : futures) {
        auto result = Await(future);
        ASSERT_TRUE(result) << result.ErrorText();
        EXPECT_EQ(std::string(result.Value().body.begin(), result.Value().body.end()), "together");
    }
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTheDownloadsStillUnderWay) {
    LocalHttpServer server;
    Future<HttpResponse> running, queued;
    {
        CurlHttpClient client;
        running = client.Get(server.Url("/slow"), HttpRequestOptions{.timeout = 60s});
        ASSERT_TRUE(DrainUntil([&] { return server.SlowRequests() == 1; }));
        queued = client.Get(server.Url("/slow"), HttpRequestOptions{.timeout = 60s});
    }
    for (Future<HttpResponse>* future : {&running, &queued}) {
        auto result = Await(*future);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.ErrorText(), "abandoned");
    }
}

} // namespace
