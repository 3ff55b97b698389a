#pragma once
// Event<Args...>: an ordered list of listeners.
//
// - Listeners added while a scene is being built are authored (part of the scene's wiring, as a
//   scene editor would store them); listeners added at run time are not. Authored listeners run
//   first, then runtime ones, each group in the order added. Duplicates are allowed; each runs.
// - PersistentListenerCount() tells how many authored listeners there are.
// - A listener bound to a target (AddListener(target, &T::Method)) is skipped once its target has
//   been destroyed.
// - Removing (or adding) listeners while the event is being invoked is safe: the invoke runs over
//   the listeners present when it started, skipping those removed meanwhile.
// - Copying an event (as Instantiate copies a component) copies its authored listeners only;
//   their targets inside the copied subtree are redirected to the copies.
// - Connect() returns a ScopedConnection that removes the listener when it goes away; it is safe
//   if the event died first.

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// True while a scene builder runs (listeners added then are authored).
bool IsBuildingScene();

struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

namespace detail {
uint64_t NextListenerId();

struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(ListenerId id) = 0;
};
} // namespace detail

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<detail::EventStateBase> state, ListenerId id) : state_(std::move(state)), id_(id) {}
    ScopedConnection(ScopedConnection&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) { o.id_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            state_ = std::move(o.state_);
            id_ = o.id_;
            o.id_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (auto s = state_.lock(); s && id_) s->Remove(id_);
        id_ = {};
        state_.reset();
    }
    bool IsConnected() const { return id_ && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    ListenerId id_;
};

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event& other) : state_(std::make_shared<State>()) {
        for (auto& slot : other.state_->slots)
            if (slot->authored && !slot->removed) state_->slots.push_back(std::make_shared<Slot>(Slot{detail::NextListenerId(), slot->fn, true, false}));
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Event copy(other);
            state_ = std::move(copy.state_);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId AddListener(Function fn) { return Add(std::move(fn), IsBuildingScene()); }

    // A listener that calls `method` on `target` while the target exists.
    template <class T>
    ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        return Add([ref = Ref<T>(target), method](Args... args) {
            if (T* t = ref.Get()) (t->*method)(args...);
        }, IsBuildingScene());
    }

    // A listener that calls `fn(target, args...)` while the target exists (`fn` may also be a
    // member function taking the arguments by reference); with constant arguments this is how a
    // scene wires "button calls SetKeyValue("1")".
    template <class T, class F>
        requires std::is_invocable_v<F, T&, Args...>
    ListenerId AddListener(T* target, F fn) {
        return Add([ref = Ref<T>(target), fn = std::move(fn)](Args... args) {
            if (T* t = ref.Get()) std::invoke(fn, *t, args...);
        }, IsBuildingScene());
    }

    [[nodiscard]] ScopedConnection Connect(Function fn) {
        ListenerId id = Add(std::move(fn), false);
        return ScopedConnection(state_, id);
    }

    void RemoveListener(ListenerId id) { state_->Remove(id); }
    // Removes the runtime listeners; the scene's authored wiring stays.
    void RemoveAllListeners() {
        auto& slots = state_->slots;
        for (auto& s : slots)
            if (!s->authored) s->removed = true;
        std::erase_if(slots, [](auto& s) { return s->removed; });
    }

    void Invoke(Args... args) const {
        // Keep the state alive even if a listener destroys the owner of this event.
        auto state = state_;
        auto snapshot = state->slots;
        for (auto& slot : snapshot)
            if (!slot->removed) slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    int PersistentListenerCount() const {
        int n = 0;
        for (auto& s : state_->slots) n += s->authored && !s->removed;
        return n;
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& s : state_->slots) n += !s->removed;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    struct Slot {
        uint64_t id;
        Function fn;
        bool authored;
        bool removed;
    };
    struct State : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        void Remove(ListenerId id) override {
            for (auto& s : slots)
                if (s->id == id.value) s->removed = true;
            std::erase_if(slots, [](auto& s) { return s->removed; });
        }
    };

    ListenerId Add(Function fn, bool authored) {
        auto slot = std::make_shared<Slot>(Slot{detail::NextListenerId(), std::move(fn), authored, false});
        auto& slots = state_->slots;
        if (authored) {
            auto it = slots.begin();
            while (it != slots.end() && (*it)->authored) ++it;
            slots.insert(it, slot);
        } else {
            slots.push_back(slot);
        }
        return ListenerId{slot->id};
    }

    std::shared_ptr<State> state_;
};

} // namespace engine
