#pragma once
// RaycastHit2D: what a ray cast found. The pointers are not retained: read them in the call that
// cast the ray (hold a Ref to keep the collider).

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;    // nullptr: nothing was hit
    Rigidbody2D* rigidbody = nullptr;  // the body carrying the collider, if any
    Vector2 point{};                   // where the ray met the outline (the origin when it starts inside)
    Vector2 normal{};                  // the outline's normal there (against the ray when it starts inside)
    float distance = 0;                // from the origin along the ray
    float fraction = 0;                // distance / the cast's length (0 for an infinite cast)

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
