#pragma once
// HttpClient on libcurl: one worker thread per client drives all of its transfers at once
// through a curl multi handle, and wakes up at once for new requests and for shutdown.
//
// Shutdown: destroying the client stops every transfer that is still running or waiting and
// joins the worker; their futures fail with "abandoned". Nothing posted to the main thread
// afterwards refers to the client.

#include "platform/http/HttpClient.h"

#include <memory>
#include <string>

namespace platform {

struct CurlHttpClientOptions {
    std::string userAgent = "Halden";
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpClientOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

protected:
    engine::Future<HttpResponse> StartGet(const std::string& url, HttpRequestOptions options) override;

private:
    class Worker;
    CurlHttpClientOptions options_;
    std::unique_ptr<Worker> worker_;
};

} // namespace platform
