/*
 * Runs a one-shot HTTP listener on the loopback interface that catches the browser's return from a
 * sign-in. Start binds the socket and creates a wake pipe, and WaitForRedirect then polls both, so
 * a connection and a Stop call can each end the poll. Every accepted connection goes through
 * ServeConnection, which reads one request, answers it and fills the result when the path matches.
 * A deadline bounds the wait as a whole, and a shorter one bounds each connection.
 */
#include "platform/signin/LoopbackRedirectServer.h"

#include "platform/content/Content.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Single quotes pass through unchanged, so the result fits element text and double-quoted
// attributes, not single-quoted ones.
std::string HtmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

using SteadyClock = std::chrono::steady_clock;

// Checked before each read, so a request can overshoot it by up to one buffer less a byte: 16383 +
// 2048 = 18431 bytes.
constexpr size_t kMaxRequestBytes = 16 * 1024;

// Gives poll() its timeout. A past deadline yields 0, because a negative value would make poll()
// wait forever. The cap means a 0 from poll() need not be the deadline: with 90 s left this
// returns 60000, and WaitForRedirect has to check the clock and go round again.
int RemainingMs(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left <= 0 ? 0 : int(std::min<long long>(left, 60'000));
}

// send() may take just part of the data, so the loop drops what went out and continues.
// MSG_NOSIGNAL turns a closed connection into an error return; without it SIGPIPE could end the
// process.
void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data.remove_prefix(size_t(n));
    }
}

void Respond(int fd, std::string_view status, std::string_view body) {
    std::string reply = "HTTP/1.1 ";
    reply += status;
    reply += "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n";
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    reply += body;
    SendAll(fd, reply);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits after it is kept as it stands, so "100%" stays "100%" and "%zz"
// stays "%zz".
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the code of '/'.
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// On each failure path the descriptors opened so far are closed here, since no object owns them
// yet. On success the new server takes all three.
engine::Result<std::unique_ptr<LoopbackRedirectServer>> LoopbackRedirectServer::Start(LoopbackRedirectOptions options) {
    using R = engine::Result<std::unique_ptr<LoopbackRedirectServer>>;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return R::Failure(std::string("could not open the sign-in listener: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system picks a free port
    socklen_t length = sizeof address;
    // bind() was given port 0, so getsockname() is what writes the real port into address for the
    // redirect URI.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The text is taken before close(), which may overwrite errno.
        std::string why = std::strerror(errno);
        ::close(fd);
        return R::Failure("could not open the sign-in listener: " + why);
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        return R::Failure("could not open the sign-in listener: " + why);
    }
    return std::unique_ptr<LoopbackRedirectServer>(
        new LoopbackRedirectServer(fd, wake[0], wake[1], ntohs(address.sin_port), std::move(options)));
}

// Takes ownership of the three descriptors. The return page is built here, on the thread that
// calls Start, so the waiting thread just sends a finished string.
LoopbackRedirectServer::LoopbackRedirectServer(int listenFd, int wakeRead, int wakeWrite, int port,
                                               LoopbackRedirectOptions options)
    : listenFd_(listenFd),
      wakeRead_(wakeRead),
      wakeWrite_(wakeWrite),
      port_(port),
      options_(std::move(options)),
      returnPage_(ReturnPageHtml()) {}

// Does not wake a waiter: WaitForRedirect must have returned before the object goes, or it would
// poll closed descriptors.
LoopbackRedirectServer::~LoopbackRedirectServer() {
    ::close(listenFd_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

// The path is appended as given and later compared with the request's path, so it has to start
// with '/'.
std::string LoopbackRedirectServer::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + options_.path;
}

void LoopbackRedirectServer::Stop() {
    // Only the first call writes. The byte is never read back, so the pipe stays readable and
    // later polls wake at once too.
    if (stopped_.exchange(true)) return;
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
}

RedirectResult LoopbackRedirectServer::WaitForRedirect(std::chrono::milliseconds timeout) {
    RedirectResult result;
    const auto deadline = SteadyClock::now() + timeout;
    for (;;) {
        if (stopped_) {
            result.status = RedirectResult::Status::Stopped;
            return result;
        }
        // Waiting on the pipe as well as the socket lets Stop interrupt a poll that would
        // otherwise sleep until its timeout.
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        int ready = ::poll(fds, 2, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            result.error = std::string("the sign-in listener failed: ") + std::strerror(errno);
            return result;
        }
        // Tested before the listener, so a stop wins over a connection that arrives at the same
        // moment.
        if (stopped_ || (fds[1].revents & POLLIN)) {
            result.status = RedirectResult::Status::Stopped;
            return result;
        }
        if (ready == 0) {
            if (SteadyClock::now() >= deadline) {
                result.status = RedirectResult::Status::TimedOut;
                return result;
            }
            continue;
        }
        int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) continue; // the browser gave up on this connection; keep listening
        // A slow connection gets its own limit but can never stretch the overall wait: with 3 s
        // left and a 10 s request timeout it gets 3 s.
        auto requestDeadline = std::min(deadline, SteadyClock::now() + options_.requestTimeout);
        bool done = ServeConnection(client, requestDeadline, result);
        ::close(client);
        if (done) {
            result.status = RedirectResult::Status::Received;
            return result;
        }
    }
}

// False means the wait goes on, whether the client was too slow, hung up or asked for something
// else. A stop also returns false, and the caller's next turn sees stopped_.
bool LoopbackRedirectServer::ServeConnection(int fd, SteadyClock::time_point deadline, RedirectResult& result) {
    std::string request;
    char buffer[2048];
    // Reading ends at the blank line after the headers, which may arrive over several reads. A
    // request body is not used.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        int ready = ::poll(fds, 2, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (fds[1].revents & POLLIN)) return false;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        request.append(buffer, size_t(n));
    }
    // "GET /callback?code=...&state=... HTTP/1.1"
    size_t lineEnd = request.find("\r\n");
    std::string_view line = std::string_view(request).substr(0, lineEnd);
    size_t sp1 = line.find(' ');
    // Without a first space, npos is carried over, so the one check below covers both missing
    // spaces.
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || line.substr(0, sp1) != "GET") {
        Respond(fd, "400 Bad Request", "");
        return false;
    }
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t question = target.find('?');
    std::string_view path = target.substr(0, question);
    if (path != options_.path) {
        Respond(fd, "404 Not Found", "");
        return false;
    }
    result.parameters = ParseQuery(question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
    Respond(fd, "200 OK", returnPage_);
    return true;
}

// "a=1&&b&a=2" gives a = "1" and b = "": the empty pair is skipped, a name without '=' gets an
// empty value, and emplace leaves the first a in place.
std::map<std::string, std::string> LoopbackRedirectServer::ParseQuery(std::string_view query) {
    std::map<std::string, std::string> parameters;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        // Decoding comes after the split, so an encoded "%26" or "%3D" ends up inside a value and
        // does not act as a separator.
        std::string name = PercentDecode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        parameters.emplace(std::move(name), std::move(value));
    }
    return parameters;
}

std::string LoopbackRedirectServer::ReturnPageHtml() {
    const std::string title = HtmlEscaped(Content::Text("signin.returnPage.title"));
    return "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + title + "</title></head>"
           "<body style=\"font-family:sans-serif;text-align:center;padding:3em 1em\">"
           "<h1>" + title + "</h1>"
           "<p>" + HtmlEscaped(Content::Text("signin.returnPage.text")) + "</p>"
           "</body></html>";
}

} // namespace platform
