/*
 * Keeps one registration token per installation and raises events about tokens and messages.
 * RequestToken takes the token from the first source that fits: the stub, the copy in memory, the
 * file, or a newly made one that is stored before it is used. Events are posted to the main thread
 * and reach the service through a weak pointer to the shared State, so an event that outlives its
 * service is dropped. Memory and file both note which registration a token belongs to, and a token
 * of another registration does not count.
 */
#include "platform/notifications/PushMessaging.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/system/CryptoRandom.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

struct PushMessaging::State {
    Options options;
    PushMessaging* owner = nullptr; // cleared when the service goes, so late events are dropped
    std::string registration;       // the registration `token` belongs to
    std::optional<std::string> token;
    // Last token handed to the event; empty until the first one.
    std::string announcedToken;
};

namespace {

constexpr size_t kTokenBytes = 32;

// Accepts exactly 64 digits in lower case; the same token with "A" to "F" is refused.
bool IsHexToken(const std::string& token) {
    if (token.size() != kTokenBytes * 2) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The stored token of `registration`, if the file holds one.
std::optional<std::string> ReadStoredToken(const fs::path& file, const std::string& registration) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Without exceptions a parse error gives a value that is not an object, so an empty or cut-off
    // file ends in the "damaged" branch below.
    nlohmann::json stored = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (!stored.is_object() || !stored.contains("registration") || !stored.contains("token") ||
        !stored["registration"].is_string() || !stored["token"].is_string()) {
        engine::LogWarning(fmt::format("PushMessaging: {} is damaged; making a new registration token", file.string()));
        return std::nullopt;
    }
    // A token made for another registration counts as none; RequestToken then makes a new one and
    // replaces the file.
    if (stored["registration"].get<std::string>() != registration) return std::nullopt;
    std::string token = stored["token"].get<std::string>();
    if (!IsHexToken(token)) return std::nullopt;
    return token;
}

// Writes the file whole or not at all (a temporary file renamed over it), readable by us only.
engine::Result<void> StoreToken(const fs::path& file, const std::string& registration, const std::string& token) {
    std::string text = nlohmann::json{{"registration", registration}, {"token", token}}.dump();
    fs::path temporary = file;
    // The temporary file lies in the same folder, because rename can replace a file in one step
    // only within a file system.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return engine::Result<void>::Failure(std::strerror(errno));
    // The data is flushed before the rename, so that after a crash the final name does not stand
    // for a file whose content never reached the disk.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    int writeError = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        return engine::Result<void>::Failure(std::strerror(writeError));
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporary.c_str());
        return engine::Result<void>::Failure(std::strerror(renameError));
    }
    return engine::Result<void>::Success();
}

} // namespace

PushMessaging::PushMessaging(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    state_->owner = this;
}

PushMessaging::~PushMessaging() { state_->owner = nullptr; }

namespace {
// The default service is made at the first use, not at program start.
std::unique_ptr<PushMessaging>& Slot() {
    static std::unique_ptr<PushMessaging> service = std::make_unique<PushMessaging>();
    return service;
}
} // namespace

PushMessaging& PushMessaging::Instance() { return *Slot(); }

// The service held before is destroyed here, so references from an earlier Instance() call are no
// longer valid.
void PushMessaging::SetInstance(std::unique_ptr<PushMessaging> service) {
    Slot() = service ? std::move(service) : std::make_unique<PushMessaging>();
}

// The future is ready on return. The event follows later, so a listener hears of the token after
// the caller has it.
engine::Future<std::string> PushMessaging::RequestToken() {
    State& s = *state_;
    // An option that is set but empty selects the stub even if the setting names a registration;
    // only an unset option reads the setting. The setting is read at each call, so a change takes
    // effect at the next one.
    std::string registration = s.options.registration ? *s.options.registration
                                                      : Config::Instance().GetString("push.registration", "");
    std::string token;
    if (registration.empty()) {
        token = kStubToken;
    } else if (s.token && s.registration == registration) {
        token = *s.token;
    } else {
        fs::path file = s.options.tokenFile;
        if (file.empty()) {
            auto folder = AppFolders::Instance().EnsureDataFolder();
            if (!folder) return engine::Future<std::string>::FromResult(engine::Result<std::string>::Failure(folder.ErrorText()));
            file = AppFolders::Instance().DataFile("push-token.json");
        } else if (file.has_parent_path()) {
            std::error_code ec;
            // The error code is not looked at: if the folder is still missing, StoreToken fails to
            // open its file and reports that.
            fs::create_directories(file.parent_path(), ec);
        }
        if (auto stored = ReadStoredToken(file, registration)) {
            token = *stored;
        } else {
            token = CryptoRandom::HexToken(kTokenBytes);
            // A token that cannot be stored is not handed out, since the next run would answer a
            // different one. Nothing is kept in memory either, so the next call tries again.
            if (auto written = StoreToken(file, registration, token); !written) {
                engine::LogError(fmt::format("PushMessaging: cannot store the registration token in {}: {}",
                                             file.string(), written.ErrorText()));
                return engine::Future<std::string>::FromResult(
                    engine::Result<std::string>::Failure("cannot store the registration token: " + written.ErrorText()));
            }
            engine::Log(fmt::format("PushMessaging: new registration token stored for \"{}\"", engine::LogQuote(registration)));
        }
        s.registration = registration;
        s.token = token;
    }

    // Set before posting, so two calls ahead of one drain raise a single event. A change, such as
    // from the stub to a real token, is announced again.
    if (token != s.announcedToken) {
        s.announcedToken = token;
        engine::MainThread::Post([weak = std::weak_ptr<State>(state_), token] {
            auto state = weak.lock();
            if (state && state->owner) state->owner->onTokenReceived.Raise(token);
        });
    }
    return engine::Future<std::string>::FromResult(token);
}

void PushMessaging::DeliverMessageForTesting(std::string sender, std::string messageId) {
    engine::MainThread::Post([weak = std::weak_ptr<State>(state_), sender = std::move(sender),
                              messageId = std::move(messageId)] {
        auto state = weak.lock();
        if (state && state->owner) state->owner->onMessageReceived.Raise(sender, messageId);
    });
}

} // namespace platform
