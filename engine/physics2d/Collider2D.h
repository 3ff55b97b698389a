#pragma once
// Collider2D: the outline of an object in the 2D physics world, the base of the box, circle,
// capsule and polygon colliders.
//
// - The outline follows its object's Transform (world position, rotation and scale): the world
//   reads it again at every physics step before stepping, so objects moved by code, tweens, drags
//   or layouts get correct contacts. Screen-space UI objects live in the same world, where one
//   world unit is one screen pixel.
// - A collider on an object (or below an object) with a Rigidbody2D moves with that body; a
//   collider without one is a fixed outline that still follows its Transform.
// - A trigger (`isTrigger`) does not push anything; it reports overlaps with every other enabled
//   collider, whatever the body types (even when neither has a rigid body), to the
//   ITriggerHandler2D components of both objects. Solid colliders report ICollisionHandler2D
//   contacts.
// - The layer is the object's layer; Physics2D::IgnoreLayerCollision filters pairs of layers.
// - Disabled (or on a hidden object), a collider takes no part in anything and reports nothing;
//   enabled again while overlapping, it reports a new enter.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Affine2D.h"
#include "engine/physics2d/Bounds.h"
#include "engine/physics2d/PhysicsSlot.h"

#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody2D;

// A convex part of an outline: a polygon (counter-clockwise, 3 to 8 points) or a circle.
struct ColliderPiece {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // polygon
    Vector2 center{};             // circle
    float radius = 0;             // circle

    // The piece moved by `t` (a circle's radius grows with the larger axis scale).
    ColliderPiece Transformed(const Affine2D& t) const;
    bool Contains(Vector2 p) const;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    // Leaves the physics world, whatever path frees it.
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset{};        // shifts the outline in the object's local space
    float density = 1;       // mass per unit area for dynamic bodies
    float friction = 0.4f;
    float bounciness = 0;    // 0: no bounce, 1: a perfect bounce

    // The rigid body that carries this collider (on its object or a parent), or nullptr.
    Rigidbody2D* attachedRigidbody() const;

    // The outline's extent in world space, from the current Transform.
    Bounds bounds() const;
    // Whether a world point lies inside the outline (current Transform). A disabled collider, or
    // one on a hidden object, contains no point.
    virtual bool OverlapPoint(Vector2 worldPoint) const;
    // Whether the two are in contact (trigger overlap or solid contact) as of the last physics step.
    bool IsTouching(const Collider2D& other) const;
    // Whether it is in contact with any collider on one of the layers of `layerMask`.
    bool IsTouchingLayers(int layerMask = -1) const;

    // The outline in the object's local space (offset applied, before the Transform), as convex
    // pieces.
    virtual void GetLocalPieces(std::vector<ColliderPiece>& out) const = 0;
    // The outline in world space.
    std::vector<ColliderPiece> GetWorldPieces() const;
    // Changes whenever an authored value that shapes the outline changes (isTrigger excluded).
    virtual uint64_t ShapeHash() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Helpers for ShapeHash implementations (FNV-1a over the values' bytes).
    static uint64_t HashFloats(uint64_t seed, const float* values, size_t count);
    uint64_t BaseHash() const;

private:
    friend class PhysicsWorld2D;
    PhysicsSlot slot_;
};

} // namespace engine
