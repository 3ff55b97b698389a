#pragma once
// WorldPointerTarget: how the 2D world (physics colliders under the pointer) hears about the
// primary pointer. The event system calls every registered target when the pointer goes down and
// when it goes up, with the screen point, whether or not the pointer is over the user interface;
// `overUI` tells which, so the target decides whether interface elements shield the world.
// Called on the main thread in the input phase, after the user-interface notices of that frame.

#include "engine/core/Math.h"

namespace engine {

class WorldPointerTarget {
public:
    virtual ~WorldPointerTarget() = default;
    virtual void OnWorldPointerDown(Vector2 screenPoint, bool overUI) = 0;
    virtual void OnWorldPointerUp(Vector2 screenPoint, bool overUI) = 0;
};

} // namespace engine
