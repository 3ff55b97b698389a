#pragma once
// Promise<T> / Future<T>: the result of work that finishes later, usually on a worker thread.
//
// Contract:
// - A Promise is fulfilled once, with a value or an error text, from any thread. A second
//   fulfilment is ignored.
// - Continuations added with Then() always run on the main thread, through MainThread's queue,
//   never inside SetValue() and never inside Then() itself, even when the result is already
//   there. So a continuation runs at the earliest on the next drain (the next frame).
// - Once IsReady() or Peek() shows the result, the continuations added before it are queued:
//   the main thread's next drain runs them.
// - A continuation belongs to the component that asked (Then(owner, ...)): when the result
//   arrives after that component was destroyed, the continuation is dropped, as the task of a
//   destroyed owner is. Work that no component asked for (a platform service that guards its
//   own lifetime) uses ThenDetached(), which always runs.
// - A component's task can `co_await future` (see Task.h); it resumes on the main thread with
//   a Result<T>, or is dropped if its owner went away meanwhile.
// - A Promise destroyed without a result fails its Future with "abandoned".

#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"

#include <cassert>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

template <class T>
struct FutureState {
    std::mutex mutex;
    std::optional<Result<T>> result;
    std::vector<std::function<void(const Result<T>&)>> continuations;

    // Returns false when a result was already there.
    // The continuations are queued before the lock is let go, so whoever sees the result (through
    // IsReady or Peek) finds them queued: the next drain runs them. Queued after it, a main thread
    // that saw the result in between could drain and still miss them. Posting under this lock is
    // safe: the main thread's queue never calls back into a future while it holds its own lock.
    bool Fulfil(Result<T> r) {
        std::lock_guard lock(mutex);
        if (result) return false;
        result.emplace(std::move(r));
        std::vector<std::function<void(const Result<T>&)>> toRun;
        toRun.swap(continuations);
        for (auto& c : toRun) Schedule(std::move(c));
        return true;
    }

    void AddContinuation(std::function<void(const Result<T>&)> c) {
        {
            std::lock_guard lock(mutex);
            if (!result) {
                continuations.push_back(std::move(c));
                return;
            }
        }
        Schedule(std::move(c));
    }

    void Schedule(std::function<void(const Result<T>&)> c) {
        // The state outlives the posted work: the queue holds a reference.
        auto self = selfWeak.lock();
        MainThread::Post([self, c = std::move(c)] { c(*self->result); });
    }

    std::weak_ptr<FutureState> selfWeak;
};

template <class T>
std::shared_ptr<FutureState<T>> MakeState() {
    auto s = std::make_shared<FutureState<T>>();
    s->selfWeak = s;
    return s;
}

} // namespace detail

template <class T>
class Future {
public:
    Future() = default;
    explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }

    bool IsReady() const {
        if (!state_) return false;
        std::lock_guard lock(state_->mutex);
        return state_->result.has_value();
    }

    // The result, once ready (main thread or after IsReady()).
    std::optional<Result<T>> Peek() const {
        if (!state_) return std::nullopt;
        std::lock_guard lock(state_->mutex);
        return state_->result;
    }

    // Runs `continuation` on the main thread once the result is there, unless `owner` (the
    // component that asked) has been destroyed by then: then it is dropped.
    template <class Owner>
    void Then(const Owner* owner, std::function<void(const Result<T>&)> continuation) const {
        static_assert(std::is_base_of_v<Component, Owner>, "the owner of a continuation is a component");
        assert(owner && "a continuation needs its owner; use ThenDetached for work no component asked for");
        if (!state_ || !owner) return;
        const Handle handle = static_cast<const Identified*>(owner)->GetHandle();
        state_->AddContinuation([handle, c = std::move(continuation)](const Result<T>& r) {
            if (Registry::Resolve(handle)) c(r);
        });
    }

    // Runs `continuation` on the main thread once the result is there, whoever is still around:
    // for work no component asked for; the continuation guards what it touches itself.
    void ThenDetached(std::function<void(const Result<T>&)> continuation) const {
        if (state_) state_->AddContinuation(std::move(continuation));
    }

    // A future that is already fulfilled.
    static Future FromResult(Result<T> r) {
        auto s = detail::MakeState<T>();
        s->Fulfil(std::move(r));
        return Future(s);
    }

private:
    std::shared_ptr<detail::FutureState<T>> state_;
};

template <class T>
class Promise {
public:
    Promise() : state_(detail::MakeState<T>()) {}
    Promise(const Promise&) = delete;
    Promise& operator=(const Promise&) = delete;
    Promise(Promise&&) noexcept = default;
    Promise& operator=(Promise&&) noexcept = default;
    ~Promise() {
        if (state_) state_->Fulfil(Result<T>::Failure("abandoned"));
    }

    Future<T> GetFuture() const { return Future<T>(state_); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool SetValue(U value) {
        return state_->Fulfil(Result<T>(std::move(value)));
    }
    bool SetValue()
        requires std::is_void_v<T>
    {
        return state_->Fulfil(Result<void>::Success());
    }
    bool SetError(std::string message) { return state_->Fulfil(Result<T>::Failure(std::move(message))); }
    bool SetResult(Result<T> r) { return state_->Fulfil(std::move(r)); }

private:
    std::shared_ptr<detail::FutureState<T>> state_;
};

} // namespace engine
