#pragma once
// ICollisionHandler2D: a component that wants to hear about solid contacts (two non-trigger
// colliders touching, at least one of them on a dynamic body). Same rules as ITriggerHandler2D:
// called during the physics step on enabled components of active objects; the Collision2D is
// valid during the call.

namespace engine {

struct Collision2D;

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
};

} // namespace engine
