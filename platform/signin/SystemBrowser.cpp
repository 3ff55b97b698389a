#include "platform/signin/SystemBrowser.h"

#include "engine/core/Log.h"
#include "platform/system/Config.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// The scheme and host only: a sign-in address carries the state and PKCE challenge in its query.
std::string Describe(const std::string& url) {
    size_t scheme = url.find("://");
    size_t end = url.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
    return url.substr(0, end);
}

} // namespace

SystemBrowser::SystemBrowser(SystemBrowserOptions options) : options_(std::move(options)) {
    if (options_.command.empty()) options_.command = Config::Instance().GetString("urlOpener.command", "xdg-open");
}

engine::Result<void> SystemBrowser::Open(const std::string& url) {
    bool web = url.starts_with("https://") || url.starts_with("http://");
    bool clean = true;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) clean = false;
    if (!web || !clean) return engine::Result<void>::Failure("the sign-in page is not a web address");
    bool commandOk = !options_.command.empty();
    for (unsigned char c : options_.command) commandOk = commandOk && c >= 0x20 && c != 0x7f;
    if (!commandOk) return engine::Result<void>::Failure("the opener command is empty or invalid (setting urlOpener.command)");

    // Argument vector of exactly two entries: no shell ever sees the address.
    std::string command = options_.command;
    std::string argument = url;
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0)
        return engine::Result<void>::Failure("could not start the browser (" + command + "): " + std::strerror(rc));
    engine::Log("Opened the sign-in page of " + Describe(url) + " in the browser");
    // The opener usually exits at once; reap it without holding up the caller.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return engine::Result<void>::Success();
}

} // namespace platform
