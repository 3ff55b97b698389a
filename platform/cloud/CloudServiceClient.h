#pragma once
// CloudServiceClient: the app's connection to the Halden cloud service (server/) over HTTPS.
//
// Requests go out one after another on one worker thread, in the order they were made, over a
// kept-alive connection: a device's changes reach the service in the order the app made them.
// Answers arrive through Futures whose continuations run on the main thread. The service's
// certificate is checked against the system's authorities plus `caFile`.
//
// The session token the service gave at sign-in is sent with every request once set. It is a
// secret: never logged; the accounts subsystem keeps it in the settings store.
//
// A request that got no answer (the service restarting, a dropped connection) is sent once more
// when repeating it cannot count twice (`Repeat::Safe`); an increment is repeated only when the
// connection could not even be made.

#include "engine/core/Future.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

struct CloudServiceOptions {
    // "https://host[:port]".
    std::string url{};
    // A PEM file of extra certificate authorities (the service's own, on a pilot); the system's
    // are always trusted too.
    std::string caFile{};
    std::chrono::seconds timeout{30};
};

struct ServiceAnswer {
    int status = 0;
    nlohmann::json body; // null when the answer had none or it was not JSON
};

class CloudServiceClient {
public:
    static engine::Result<std::shared_ptr<CloudServiceClient>> Create(CloudServiceOptions options);
    // Finishes the request under way; the ones still queued fail with "abandoned".
    ~CloudServiceClient();

    enum class Repeat { Safe, OnlyIfNotSent };
    // POST (or DELETE with `method` "DELETE") of `body` to `path`; the future fails only when no
    // answer came, with a text that names no secret.
    engine::Future<ServiceAnswer> Call(std::string method, std::string path, nlohmann::json body, Repeat repeat = Repeat::Safe);

    void SetSessionToken(std::string token);
    bool HasSession() const;

    // The failure texts of answers that mean "sign in again" and "not this student's record".
    static bool IsSessionRefused(std::string_view errorText);
    // A failure text for a service answer that is not a success.
    static std::string Describe(const ServiceAnswer& answer);

private:
    struct Job {
        std::string method, path;
        std::string token; // the session when the call was made
        nlohmann::json body;
        Repeat repeat;
        std::shared_ptr<engine::Promise<ServiceAnswer>> promise;
    };
    explicit CloudServiceClient(CloudServiceOptions options);
    void RunWorker();

    CloudServiceOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::string token_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
