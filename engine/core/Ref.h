#pragma once
// Generation-checked handles. Every Object and Component has a slot in one registry; a Ref<T>
// remembers the slot's index and generation and reads as absent (nullptr) once the thing it
// names has been destroyed, even if the slot is reused. Anything that outlives the call that
// made it (a remembered object, an `Instance`, a timer's target, a tween's target, a
// continuation's owner) holds a Ref, never a raw pointer.
//
// Copying a template (Object::Instantiate) copies the Refs inside its components; Refs that
// name something inside the copied subtree are redirected to the copies. That works through a
// clone context that is active only while an Instantiate call copies components (see below).

#include <cassert>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace engine {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: the null handle
    bool IsNull() const { return generation == 0; }
    bool operator==(const Handle&) const = default;
};

struct HandleHash {
    size_t operator()(const Handle& h) const { return (uint64_t(h.index) << 32) ^ h.generation; }
};

class Identified;

class Registry {
public:
    static Handle Register(Identified* entity);
    static void Unregister(Handle handle);
    static Identified* Resolve(Handle handle);
    static size_t LiveCount();
};

// Base of everything a Ref can name. A copy is a new entity with its own handle.
class Identified {
public:
    Handle GetHandle() const { return handle_; }
    // Unique for the whole run (index and generation packed), handy for ordering and maps.
    uint64_t GetInstanceId() const { return (uint64_t(handle_.generation) << 32) | handle_.index; }

protected:
    Identified() : handle_(Registry::Register(this)) {}
    Identified(const Identified&) : handle_(Registry::Register(this)) {}
    Identified& operator=(const Identified&) { return *this; }
    virtual ~Identified() { Registry::Unregister(handle_); }

private:
    Handle handle_;
};

// Active while Instantiate copies a subtree: maps original handles to their copies and tracks
// every handle field that was copied meanwhile, so that they can be redirected afterwards.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    static CloneContext* Current();

    void Map(Handle original, Handle copy) { mapping_[original] = copy; }
    void Track(Handle* field) { tracked_.insert(field); }
    void Untrack(Handle* field) { tracked_.erase(field); }
    // Redirects every tracked field that names an original to its copy.
    void Apply();

private:
    CloneContext* previous_;
    std::unordered_map<Handle, Handle, HandleHash> mapping_;
    std::unordered_set<Handle*> tracked_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : handle_(target ? static_cast<const Identified*>(target)->GetHandle() : Handle{}) {}
    Ref(const Ref& o) : handle_(o.handle_) { TrackIfCloning(); }
    Ref(Ref&& o) noexcept : handle_(o.handle_) {
        if (auto* c = CloneContext::Current()) {
            c->Untrack(&o.handle_);
            c->Track(&handle_);
        }
    }
    Ref& operator=(const Ref& o) {
        handle_ = o.handle_;
        TrackIfCloning();
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        handle_ = o.handle_;
        if (auto* c = CloneContext::Current()) {
            c->Untrack(&o.handle_);
            c->Track(&handle_);
        }
        return *this;
    }
    ~Ref() {
        if (auto* c = CloneContext::Current()) c->Untrack(&handle_);
    }

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return static_cast<T*>(Registry::Resolve(handle_)); }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* operator->() const {
        T* t = Get();
        assert(t && "dereferencing a Ref whose target is gone");
        return t;
    }
    T& operator*() const { return *operator->(); }
    Handle GetHandle() const { return handle_; }
    // Two Refs are equal when they name the same entity (both gone counts as the same only if
    // they named the same one).
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { handle_ = {}; }

private:
    void TrackIfCloning() {
        if (auto* c = CloneContext::Current()) c->Track(&handle_);
    }
    Handle handle_;
};

} // namespace engine
