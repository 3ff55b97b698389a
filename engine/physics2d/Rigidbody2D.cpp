/*
 * Routes runtime reads and writes to the Box2D body when the current world has one for this
 * component. Without a body, position and rotation fall back to the Transform, velocities to
 * pending_, and forces are dropped. Angles are degrees on this side and radians in Box2D, so they
 * are converted at each crossing.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

namespace engine {

namespace {

b2Body* BodyOf(const Rigidbody2D& rb) {
    auto* world = PhysicsWorld2D::Current();
    return world ? world->BodyOf(rb) : nullptr;
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (slot_.world) slot_.world->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    if (auto* world = PhysicsWorld2D::Current()) world->Register(*this);
}

void Rigidbody2D::OnDisable() {
    // Leaves through the world held in the slot, not Current(), which may by now be another world
    // or none.
    if (slot_.world) slot_.world->Unregister(*this);
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = BodyOf(*this)) return {b->GetPosition().x, b->GetPosition().y};
    return Vector2(GetTransform()->position());
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = GetTransform();
    t->SetPosition({p.x, p.y, t->position().z});
    // The body moves along with the Transform, since position() reads the body first and would
    // otherwise still return the old place. The angle is passed back unchanged.
    if (b2Body* b = BodyOf(*this)) b->SetTransform({p.x, p.y}, b->GetAngle());
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = BodyOf(*this)) return b->GetAngle() * kRad2Deg;
    return GetTransform()->eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = GetTransform();
    Vector3 e = t->eulerAngles();
    e.z = degrees;
    t->SetEulerAngles(e);
    if (b2Body* b = BodyOf(*this)) b->SetTransform(b->GetPosition(), degrees * kDeg2Rad);
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = BodyOf(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return pending_.velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (b2Body* b = BodyOf(*this)) {
        b->SetLinearVelocity({v.x, v.y});
        // A zero velocity does not wake a sleeping body, which is at rest already.
        if (v.x != 0 || v.y != 0) b->SetAwake(true);
    } else {
        pending_.velocity = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = BodyOf(*this)) return b->GetAngularVelocity() * kRad2Deg;
    return pending_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = BodyOf(*this)) {
        b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        if (degreesPerSecond != 0) b->SetAwake(true);
    } else {
        pending_.angularVelocity = degreesPerSecond;
    }
}

// Only recorded here, with or without a body; a later call overwrites the earlier target.
void Rigidbody2D::MovePosition(Vector2 target) { pending_.movePosition = target; }
void Rigidbody2D::MoveRotation(float degrees) { pending_.moveRotation = degrees; }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = BodyOf(*this);
    // Unlike a velocity, a force given while there is no body is not kept for later.
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = BodyOf(*this);
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(*this);
    // No body counts as not awake, so IsSleeping() is true for an unregistered component.
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(*this)) b->SetAwake(true);
}

} // namespace engine
