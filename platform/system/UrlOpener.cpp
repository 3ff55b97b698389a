/*
 * Hands an address to an external opener program and reports how that program ended. OpenURL()
 * runs Check(), picks the command, starts it and leaves a detached thread to wait for the process.
 * That thread posts the outcome to the main thread, where the promise is settled, while refusals
 * and failed starts return a future that already holds the failure. Describe() shortens the
 * address for the log, so paths, queries and phone numbers stay out of it.
 */
#include "platform/system/UrlOpener.h"

#include "engine/core/Log.h"
#include "platform/system/Config.h"
#include "platform/text/TextUtil.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr size_t kMaxAddressLength = 8192;

// Changes only A to Z, so the result does not depend on the locale and keeps its length, which
// Check() relies on when it cuts the scheme off the original address.
std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The scheme in lower case, when the address starts with a well-formed one ("https:").
std::optional<std::string> SchemeOf(std::string_view address) {
    size_t colon = address.find(':');
    // A colon at index 0 means an empty scheme, and one beyond index 32 a scheme of more than 32
    // characters.
    if (colon == std::string_view::npos || colon == 0 || colon > 32) return std::nullopt;
    std::string_view scheme = address.substr(0, colon);
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(scheme[0])) return std::nullopt;
    for (char c : scheme)
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return std::nullopt;
    return LowerAscii(scheme);
}

// The host of "scheme://[user@]host[:port]/...", or empty.
std::string_view HostOf(std::string_view address) {
    size_t start = address.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view authority = address.substr(start + 3);
    // The cut comes before the search for @ and the port, because either character may also occur
    // later in a path or query.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last @ is the divider: "a@b@host" leaves "host".
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    // A bracketed IPv6 host holds colons of its own, so it ends at the bracket: "[a:b]:80" gives
    // "[a:b]". Without a closing bracket the result is empty, which Check() refuses.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_' || c == '~' || c == '%' || c == '[' || c == ']' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80; // international names
}

// Letters, semicolon and equals sign let parameters such as ";ext=12" through.
bool IsPhoneCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("+*#-.() ;=,%").find(c) != std::string_view::npos;
}

engine::Result<void> Refuse(std::string reason) { return engine::Result<void>::Failure(std::move(reason)); }

} // namespace

UrlOpener::UrlOpener(Options options) : options_(std::move(options)) {}

UrlOpener& UrlOpener::Instance() {
    static UrlOpener instance;
    return instance;
}

// A command in the options wins over the setting, and xdg-open is the default. The setting is
// looked up on each call.
std::string UrlOpener::Command() const {
    if (!options_.command.empty()) return options_.command;
    return Config::Instance().GetString("urlOpener.command", "xdg-open");
}

engine::Result<void> UrlOpener::Check(std::string_view address) {
    if (address.empty()) return Refuse("the address is empty");
    if (address.size() > kMaxAddressLength) return Refuse("the address is too long");
    if (!TextUtil::IsValidUtf8(address)) return Refuse("the address is not valid UTF-8");
    // The cast matters where char is signed: bytes from 0x80 up, part of valid UTF-8, would be
    // negative and count as control characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Refuse("the address holds control characters");
    auto scheme = SchemeOf(address);
    if (!scheme) return Refuse("the address has no scheme");
    std::string_view rest = address.substr(scheme->size() + 1);
    if (*scheme == "tel") {
        if (rest.starts_with("//")) rest.remove_prefix(2);
        bool hasDigit = false;
        for (char c : rest) {
            if (!IsPhoneCharacter(c)) return Refuse("the phone number holds characters a number cannot have");
            hasDigit = hasDigit || (c >= '0' && c <= '9');
        }
        if (!hasDigit) return Refuse("the tel address has no phone number");
        return engine::Result<void>::Success();
    }
    if (*scheme == "http" || *scheme == "https") {
        if (!rest.starts_with("//")) return Refuse("the web address has no host");
        std::string_view host = HostOf(address);
        if (host.empty()) return Refuse("the web address has no host");
        for (char c : host)
            if (!IsHostCharacter(c)) return Refuse("the web address has an invalid host");
        return engine::Result<void>::Success();
    }
    return Refuse(fmt::format("the scheme \"{}\" is not opened", *scheme));
}

// Does not rely on Check() having passed: it tests the host itself and falls back to the bare
// scheme when the host is empty or has unexpected characters. A phone address becomes just "tel:".
std::string UrlOpener::Describe(std::string_view address) {
    auto scheme = SchemeOf(address);
    if (!scheme) return "an address without a scheme";
    if (*scheme == "http" || *scheme == "https") {
        std::string_view host = HostOf(address);
        bool printable = !host.empty() && TextUtil::IsValidUtf8(host);
        for (char c : host) printable = printable && IsHostCharacter(c);
        return printable ? fmt::format("{}://{}", *scheme, host) : fmt::format("{}://", *scheme);
    }
    return *scheme + ":";
}

engine::Future<void> UrlOpener::OpenURL(std::string_view address) {
    auto check = Check(address);
    if (!check) {
        // The reason names at most the scheme: the address itself may carry personal data.
        engine::LogWarning(fmt::format("UrlOpener: refused to open an address ({})", check.ErrorText()));
        return engine::Future<void>::FromResult(check);
    }
    std::string command = Command();
    bool commandOk = !command.empty();
    for (char c : command) commandOk = commandOk && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
    if (!commandOk) {
        engine::LogError("UrlOpener: the opener command is empty or invalid (setting urlOpener.command)");
        return engine::Future<void>::FromResult(engine::Result<void>::Failure("invalid opener command"));
    }

    engine::Log(fmt::format("UrlOpener: opening {}", Describe(address)));

    // argv needs writable, null-terminated text, which a string_view does not promise. This copy
    // and command must both live until the spawn call returns.
    std::string argument(address);
    char* argv[] = {command.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets an empty standard input, so it cannot read from the app's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with no blocked signals and default handlers, whatever this thread has.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Without these flags the mask and the default set prepared above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The command is one program name, searched for in PATH and not split at spaces, so "open -n"
    // would be sought as a single name. No shell takes part, so an & or ; in the address reaches
    // the program unchanged. A failure is the return value, not errno.
    int error = posix_spawnp(&pid, command.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::string reason = std::strerror(error);
        engine::LogError(fmt::format("UrlOpener: cannot start \"{}\": {}", command, reason));
        return engine::Future<void>::FromResult(engine::Result<void>::Failure(reason));
    }

    // Shared because it must outlive this call, first in the waiting thread and then in the task
    // posted to the main thread.
    auto promise = std::make_shared<engine::Promise<void>>();
    engine::Future<void> future = promise->GetFuture();
    // waitpid blocks until the opener ends, hence a thread of its own. It also collects the ended
    // child, which would otherwise stay behind as a zombie.
    std::thread([pid, promise, command] {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        // With SIGCHLD ignored the system reaps the child itself and its status is lost.
        bool lost = r < 0;
        engine::MainThread::Post([promise, status, lost, command] {
            // A lost status counts as success: the program did start, and nothing tells how it
            // ended.
            if (lost || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                promise->SetValue();
                return;
            }
            // waitpid was called without options, so it reports only ended children: one that did
            // not exit was ended by a signal.
            std::string reason = WIFEXITED(status) ? fmt::format("exited with status {}", WEXITSTATUS(status))
                                                   : fmt::format("ended by signal {}", WTERMSIG(status));
            engine::LogWarning(fmt::format("UrlOpener: the opener \"{}\" {}", command, reason));
            promise->SetError("the opener " + reason);
        });
    }).detach();
    return future;
}

} // namespace platform
