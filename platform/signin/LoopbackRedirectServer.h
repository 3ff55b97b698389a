#pragma once
// LoopbackRedirectServer: the address the identity provider sends the browser back to.
//
// A native app cannot keep a client secret or own a web address, so the provider redirects
// to http://127.0.0.1:<port>/callback, a listener this app opens on the loopback interface
// only, on a port the system picks. The listener answers the browser with a short Spanish
// page telling the student to return to the app, and hands the redirect's query parameters
// to the sign-in.
//
// Use: Start() on any thread (it only binds), WaitForRedirect() on a worker thread (it
// blocks), Stop() from any thread to end a wait early. Requests for other paths (a browser's
// favicon) get 404 and the wait goes on; only the first request for the callback path counts.

#include "engine/core/Result.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct LoopbackRedirectOptions {
    std::string path = "/callback";
    // Time a connected browser gets to send its request before the listener drops it.
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(10)};
};

struct RedirectResult {
    enum class Status { Received, TimedOut, Stopped, Failed };
    Status status = Status::Failed;
    std::map<std::string, std::string> parameters; // decoded query parameters
    std::string error;                              // what went wrong, for Failed
};

class LoopbackRedirectServer {
public:
    // Opens the listener on 127.0.0.1 and a free port.
    static engine::Result<std::unique_ptr<LoopbackRedirectServer>> Start(LoopbackRedirectOptions options = {});
    ~LoopbackRedirectServer();
    LoopbackRedirectServer(const LoopbackRedirectServer&) = delete;
    LoopbackRedirectServer& operator=(const LoopbackRedirectServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/callback".
    std::string RedirectUri() const;

    // Blocks until the callback request arrives, `timeout` passes or Stop() is called.
    // One waiter at a time.
    RedirectResult WaitForRedirect(std::chrono::milliseconds timeout);

    // Ends a running or later wait with Status::Stopped. Safe from any thread, idempotent.
    void Stop();

    // The page shown in the browser once the provider has sent the student back, its words from
    // the content files (read on the main thread, when the server starts).
    static std::string ReturnPageHtml();

    // Splits "a=1&b=x%20y" into decoded pairs ('+' is a space). The first of repeated names wins.
    static std::map<std::string, std::string> ParseQuery(std::string_view query);

private:
    LoopbackRedirectServer(int listenFd, int wakeRead, int wakeWrite, int port, LoopbackRedirectOptions options);

    // Reads one request from `fd` and answers it; true when it was the callback.
    bool ServeConnection(int fd, std::chrono::steady_clock::time_point deadline, RedirectResult& result);

    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    LoopbackRedirectOptions options_;
    std::string returnPage_;
    std::atomic<bool> stopped_{false};
};

} // namespace platform
