#pragma once
// Downloads over HTTP(S): the profile picture after a sign-in, the guided audio of the worry
// section. One request, one GET, the whole body in memory.
//
// Contract:
// - Get() is called on the main thread and returns at once; the transfer runs in the
//   background. The result, and every progress report, arrive on the main thread; progress
//   reports come before the result.
// - Only http and https addresses are fetched, also when following redirects.
// - Everything that is not a complete answer with a status below 400 is an error: no such
//   host, refused connection, time limit, a body above the size limit, too many redirects, an
//   HTTP error status (its number is in the text). Errors are returned, not logged; the
//   caller writes the one log line. The texts never show an address's query or user part.
// - With redirects off, a 3xx answer is a response like any other.

#include "engine/core/Future.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct HttpProgress {
    std::int64_t received = 0;
    // From the server's Content-Length; 0 when it did not say.
    std::int64_t total = 0;
};

struct HttpRequestOptions {
    // Limit for the whole request, redirects included.
    std::chrono::milliseconds timeout{30'000};
    // Largest body accepted (after any content decoding).
    std::int64_t maxBytes = 32 * 1024 * 1024;
    bool followRedirects = true;
    int maxRedirects = 5;
    // Called on the main thread as data arrives and, for a download that succeeds, with the
    // final count. It may run after the object that asked is gone, so it
    // should hold a checkable handle rather than a raw pointer.
    std::function<void(const HttpProgress&)> onProgress{};
};

struct HttpResponse {
    int status = 0;
    std::vector<std::uint8_t> body{};
    // As the server sent it ("image/png", "audio/ogg; charset=..."); empty when it sent none.
    std::string contentType{};
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // See the contract above. The options are copied.
    engine::Future<HttpResponse> Get(const std::string& url, HttpRequestOptions options = {}) {
        return StartGet(url, std::move(options));
    }

protected:
    virtual engine::Future<HttpResponse> StartGet(const std::string& url, HttpRequestOptions options) = 0;
};

} // namespace platform
