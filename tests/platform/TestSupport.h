#pragma once
// Helpers shared by the platform tests (and usable by any test folder):
// - TempFolder: a fresh, uniquely named folder under the system's temp folder, removed with
//   everything in it when the object goes, so tests running in parallel never share files.
// - DrainUntil: runs the main thread's queue until a future is ready (or a condition holds),
//   with a generous deadline instead of a fixed sleep. Work attached with ThenDetached() to a ready
//   future has run when it returns true.
// - Await: DrainUntil, then the future's result.
// - ScopedEnv: an environment variable set (or unset) for a scope, the old value put back.

#include "engine/core/Future.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

// How long a test waits for work on another thread before it calls it a failure.
inline constexpr std::chrono::milliseconds kDeadline = 20s;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halden-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (!made) ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or unsets, with nullptr) an environment variable and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Drains until `done()` is true; false when the deadline passed first.
template <class Predicate>
bool DrainUntil(Predicate done, std::chrono::milliseconds deadline = kDeadline) {
    engine::MainThread::MarkCurrentThreadAsMain();
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (engine::MainThread::Drain() == 0) std::this_thread::sleep_for(1ms);
    }
    return true;
}

template <class T>
bool DrainUntil(const engine::Future<T>& future, std::chrono::milliseconds deadline = kDeadline) {
    if (!DrainUntil([&] { return future.IsReady(); }, deadline)) return false;
    // Continuations are posted when the result arrives; run them before returning.
    engine::MainThread::Drain();
    return true;
}

template <class T>
engine::Result<T> Await(const engine::Future<T>& future, std::chrono::milliseconds deadline = kDeadline) {
    if (!DrainUntil(future, deadline)) return engine::Result<T>::Failure("timed out waiting for the future");
    return *future.Peek();
}

} // namespace testsupport
