#pragma once
// PushMessaging: the device side of push messages, as a local service.
//
// Without a registration (the setting "push.registration" unset, or Options::registration
// empty) the service runs as a stub: RequestToken() answers "StubToken", which callers never
// store. With a registration the service makes a registration token once (32 random bytes as
// 64 hexadecimal digits), keeps it in push-token.json in the data folder (mode 0600) and
// answers the same token on every later run; a different registration gets a new token.
//
// Events, raised on the main thread at the next MainThread::Drain(), never inside the call
// that caused them:
// - onTokenReceived(token): the first time a token is known in this run (the stub included);
// - onMessageReceived(sender, messageId): a message arrived (DeliverMessageForTesting stands
//   in for the messaging service on this machine).
// A listener may remove itself or others while an event is raised; removed listeners are not
// called again. Listeners are not told about events raised before they were added.
//
// Main thread only. The token is an identifier of this installation: log it only where the
// app's behaviour asks for it.

#include "engine/core/Future.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class PushMessaging {
public:
    inline static const std::string kStubToken = "StubToken";

    struct Options {
        std::optional<std::string> registration; // unset: the "push.registration" setting
        std::filesystem::path tokenFile;         // empty: push-token.json in the data folder
    };

    // A list of listeners with add and remove by id.
    template <class... Args>
    class Listeners {
    public:
        using Id = uint64_t;
        Id Add(std::function<void(const Args&...)> listener) {
            entries_.emplace_back(++lastId_, std::move(listener));
            return lastId_;
        }
        void Remove(Id id) {
            std::erase_if(entries_, [id](const auto& e) { return e.first == id; });
        }
        size_t Count() const { return entries_.size(); }

    private:
        friend class PushMessaging;
        void Raise(const Args&... args) {
            std::vector<Id> ids;
            for (const auto& e : entries_) ids.push_back(e.first);
            for (Id id : ids) {
                auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
                if (it == entries_.end()) continue;
                auto listener = it->second; // the listener may remove itself while it runs
                listener(args...);
            }
        }

        std::vector<std::pair<Id, std::function<void(const Args&...)>>> entries_;
        Id lastId_ = 0;
    };

    PushMessaging() : PushMessaging(Options{}) {}
    explicit PushMessaging(Options options);
    ~PushMessaging();
    PushMessaging(const PushMessaging&) = delete;
    PushMessaging& operator=(const PushMessaging&) = delete;

    static PushMessaging& Instance();
    // Replaces the process-wide service (tests); nullptr makes a fresh default one.
    static void SetInstance(std::unique_ptr<PushMessaging> service);

    // The registration token, or "StubToken" without a registration. Fails (logged once) when
    // the token cannot be stored.
    engine::Future<std::string> RequestToken();

    void DeliverMessageForTesting(std::string sender, std::string messageId);

    Listeners<std::string> onTokenReceived;
    Listeners<std::string, std::string> onMessageReceived;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
