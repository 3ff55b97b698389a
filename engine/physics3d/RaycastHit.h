#pragma once
// RaycastHit: what a ray cast into the world's 3D colliders found. The pointers are not
// retained: read them in the call that cast the ray (hold a Ref to keep the collider).

#include "engine/core/Math.h"

namespace engine {

class QuadCollider;
class Transform;

struct RaycastHit {
    QuadCollider* collider = nullptr;  // nullptr: nothing was hit
    Transform* transform = nullptr;    // the collider's object's
    Vector3 point{};                   // where the ray met the surface
    Vector3 normal{};                  // the surface's normal there, facing the ray's origin
    float distance = 0;                // from the ray's origin to `point`
    // The surface's texture coordinate at `point`, each 0..1 ((0, 0) at the lower-left corner).
    Vector2 textureCoord{};

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
