#pragma once
// Collision2D: what a collision callback receives about the contact from the receiver's side.
// `collider` is the other collider, `otherCollider` the receiver's own. Not retained: the
// pointers are valid during the callback (hold a Ref to keep one).

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Object;

struct ContactPoint2D {
    Vector2 point{};   // world position of the contact
    Vector2 normal{};  // points from the other collider towards the receiver's
    float separation = 0;  // negative while the outlines overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the body carrying the other collider, if any
    Vector2 relativeVelocity{};           // other's velocity minus the receiver's
    std::vector<ContactPoint2D> contacts;

    // The other collider's object.
    Object* GetObject() const;
};

} // namespace engine
