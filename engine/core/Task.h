#pragma once
// Tasks: timed sequences written as C++20 coroutines, run on the main thread.
//
//   Task Blink() {
//       for (;;) {
//           image->enabled = !image->enabled;
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   StartTask(Blink());                 // in a component
//
// Contract:
// - A task runs synchronously inside StartTask() up to its first wait.
// - Every wait yields at least one frame (a wait of 0 s resumes on the next frame).
// - A task started by a component belongs to it: it ends when the component's object is hidden
//   or destroyed, or the component is destroyed (TaskLifetime::UntilHidden, the default), or
//   only when the component is destroyed (TaskLifetime::UntilDestroyed). Its frame is destroyed
//   then, so its locals' destructors run; it never resumes after its owner is gone.
// - A detached task (engine::StartDetachedTask) has no owner and runs to its end.
// - `co_await other()` starts `other` as a child of the same owner and resumes when it ends;
//   `co_await handle` waits for a task started separately.
// - `co_await future` resumes on the main thread with the future's Result<T>.
//
// Waits on scaled time (WaitForSeconds) freeze while the time scale is 0; real-time waits go on.

#include "engine/core/Future.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

class Component;

class Task {
public:
    struct promise_type {
        uint64_t recordId = 0;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool IsValid() const { return bool(handle_); }

    // Awaiting a task runs it as a child of the awaiting task (see the contract above).
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Task::ChildAwaiter {
    Task child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Task::ChildAwaiter Task::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

enum class TaskLifetime { UntilHidden, UntilDestroyed };

// Names a started task; stays valid (and harmless) after the task ended.
struct TaskHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;

    struct Awaiter {
        uint64_t id;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Task::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{id}; }
};

// Starts a task that no component owns: it runs until it ends (or StopTask).
TaskHandle StartDetachedTask(Task task);
void StopTask(TaskHandle handle);

namespace detail {
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, FixedUpdate, EndOfFrame, OtherTask, External };
void SuspendCurrent(Task::Handle h, WaitKind kind, double seconds = 0, std::function<bool()> until = {}, uint64_t other = 0);
// Resumes a task that waits on something outside the scheduler (a future); false when it is gone.
bool ResumeExternal(uint64_t recordId);
bool IsTaskAlive(uint64_t recordId);
} // namespace detail

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SuspendCurrent(h, detail::WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SuspendCurrent(h, detail::WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SuspendCurrent(h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes after the next physics step's FixedUpdate calls.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SuspendCurrent(h, detail::WaitKind::FixedUpdate); }
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn (a screen capture sees the finished frame).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SuspendCurrent(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Checked once per frame (after Update), from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SuspendCurrent(h, detail::WaitKind::Until, 0, predicate); }
    void await_resume() const noexcept {}
};

template <class T>
struct FutureAwaiter {
    Future<T> future;
    std::optional<Result<T>> result;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) {
        uint64_t id = h.promise().recordId;
        detail::SuspendCurrent(h, detail::WaitKind::External);
        // The awaiter lives in the task's frame, which exists exactly as long as the task record.
        // The task's own record is the owner here: the scheduler drops it with its component.
        future.ThenDetached([this, id](const Result<T>& r) {
            if (!detail::IsTaskAlive(id)) return;  // the owner went away: the continuation is dropped
            result.emplace(r);
            detail::ResumeExternal(id);
        });
    }
    Result<T> await_resume() { return std::move(*result); }
};

template <class T>
FutureAwaiter<T> operator co_await(Future<T> future) {
    return FutureAwaiter<T>{std::move(future), std::nullopt};
}

} // namespace engine
