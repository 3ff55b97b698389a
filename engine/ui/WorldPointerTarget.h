#pragma once
// WorldPointerTarget: how the 2D world (physics colliders under the pointer) hears about the
// primary pointer. The event system calls every registered target when the pointer goes down and
// when it goes up, with the screen point, whether or not the pointer is over the user interface;
// `overUI` tells which, so the target decides whether interface elements shield the world.
// Called on the main thread in the input phase, after the user-interface notices of that frame.
//
// A target leaves the event system it registered with when it is destroyed, whatever path frees
// it, so a registration never outlives its target. A copy starts unregistered.

#include "engine/core/Math.h"

namespace engine {

class EventSystem;

class WorldPointerTarget {
public:
    WorldPointerTarget() = default;
    WorldPointerTarget(const WorldPointerTarget&) {}
    WorldPointerTarget& operator=(const WorldPointerTarget&) { return *this; }
    virtual ~WorldPointerTarget();

    virtual void OnWorldPointerDown(Vector2 screenPoint, bool overUI) = 0;
    virtual void OnWorldPointerUp(Vector2 screenPoint, bool overUI) = 0;

private:
    friend class EventSystem;
    EventSystem* registeredWith_ = nullptr;
};

} // namespace engine
