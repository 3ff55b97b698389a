#pragma once
// PhysicsSlot: where a collider or rigid body sits in the physics world while it is registered
// (enabled on an active object), and which world that is. Copying a component
// (Object::Instantiate) must not copy its place in the world, so a copy starts unregistered and
// registers itself when it is enabled.
//
// The slot names its world so that the component leaves that world whatever ends it: disabling,
// and also its destructor, whichever path frees it. The world forgets the slots it still holds
// when it goes first.

namespace engine {

class PhysicsWorld2D;

struct PhysicsSlot {
    int index = -1;
    PhysicsWorld2D* world = nullptr;

    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }

    bool IsRegistered() const { return index >= 0; }
};

} // namespace engine
