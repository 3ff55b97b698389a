#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under the 2D physics
// world's control.
//
//   Dynamic    moved by gravity (× gravityScale), velocities, forces and contacts; after each
//              physics step the world writes the body's position and rotation into the Transform
//   Kinematic  moved only by code: velocity, MovePosition/MoveRotation, or its Transform
//   Static     does not move by itself (a collider without a rigid body behaves the same)
//
// Moving the Transform directly (a tween, a drag, a layout) is always allowed: the world sees the
// change at the next physics step and moves the body there. MovePosition is the smooth way for
// kinematic bodies: the body travels to the target during the next step, pushing dynamic bodies
// on its way, and ends exactly there.
//
// Runtime values (velocity, position) are read from and written to the world while the body is
// registered (enabled on an active object); before that they are kept and applied on
// registration.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/PhysicsSlot.h"

#include <optional>

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(unsigned(a) | unsigned(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (unsigned(set) & unsigned(flag)) == unsigned(flag);
}

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    // Leaves the physics world, whatever path frees it.
    ~Rigidbody2D() override;
    const char* TypeName() const override { return "Rigidbody2D"; }

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;          // dynamic bodies; the colliders' densities only place the centre of mass
    float drag = 0;          // linear damping
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    // Off: the body and its colliders leave the world (no contacts, no queries) until it is on again.
    bool simulated = true;

    // ---- runtime state ----
    Vector2 position() const;
    // Teleports the body (and its Transform) at once.
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees about z
    void SetRotation(float degrees);
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Travels to `target` during the next physics step (the last call before the step wins).
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    // Kept while unregistered, applied on registration; reset by copies.
    struct Pending {
        Vector2 velocity{};
        float angularVelocity = 0;
        std::optional<Vector2> movePosition;
        std::optional<float> moveRotation;  // degrees
        Pending() = default;
        Pending(const Pending&) {}
        Pending& operator=(const Pending&) { return *this; }
    };

    PhysicsSlot slot_;
    Pending pending_;
};

} // namespace engine
