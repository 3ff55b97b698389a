#pragma once
// PhysicsSlot: where a collider or rigid body sits in the physics world while it is registered
// (enabled on an active object). Copying a component (Object::Instantiate) must not copy its
// place in the world, so a copy starts unregistered and registers itself when it is enabled.

namespace engine {

struct PhysicsSlot {
    int index = -1;

    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }

    bool IsRegistered() const { return index >= 0; }
};

} // namespace engine
