#pragma once
// PhysicsWorld2D: the engine's 2D physics (Box2D underneath), an EngineSystem.
//
// Each physics step (phase 5 of the frame, after every FixedUpdate):
//   1. sync      bodies and outlines follow their Transforms (moved objects are teleported there,
//                changed shapes are rebuilt, layers and trigger flags re-read)
//   2. moves     MovePosition/MoveRotation targets become the step's velocities
//   3. step      Box2D advances by the fixed step; dynamic and moved bodies write their pose back
//                into their Transforms
//   4. triggers  every pair of enabled colliders of which at least one is a trigger is tested
//                for overlap, whatever the body types (the world keeps this bookkeeping itself:
//                Box2D alone would skip pairs without a dynamic body)
//   5. contacts  solid contacts are read from Box2D
//   6. notices   exits, then enters, then stays (triggers first, then collisions), in the order
//                the pairs first met, to ITriggerHandler2D / ICollisionHandler2D components on
//                both objects (and on the objects of the bodies that carry the colliders)
//
// Enter comes in the first step two outlines overlap, stay in every later step while they do,
// exit in the first step they do not. NOTE: polygons carry Box2D's thin skin (0.01 units), so
// outlines less than about 0.02 units apart already count as overlapping; in screen-space UI
// (one unit = one pixel) that is well below a pixel. A collider that is disabled, destroyed or on an object
// that is being destroyed drops out silently: no exit, and a new enter if it comes back while
// still overlapping.
//
// Pointer on colliders (input phase): HandlePointer() with the primary pointer's state; see
// IMouseHandler2D.
//
// Main thread only. Components register themselves while enabled; nothing here is owned by a
// scene, so a scene switch simply empties the world.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
struct RaycastHit2D;

struct PhysicsWorldDef {
    Vector2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
};

class PhysicsWorld2D final : public EngineSystem {
public:
    explicit PhysicsWorld2D(const PhysicsWorldDef& def = {});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the current engine (the most recently created one still alive), or nullptr.
    static PhysicsWorld2D* Current();

    // ---- EngineSystem ----
    void OnInput() override;
    void OnPhysicsStep(float step) override;
    void OnSceneLoaded() override;
    // After the input service has sampled the pointer.
    int Order() const override { return 50; }

    // ---- pointer on colliders ----
    // The primary pointer this frame: went down, is held, went up; position in screen pixels
    // (origin bottom-left). Sends the IMouseHandler2D notices.
    void HandlePointer(bool down, bool held, bool up, Vector2 screenPoint);
    // The top-most collider under a screen point (UI colliders by the point itself, above world
    // colliders found through screenToWorld), or nullptr.
    Collider2D* ColliderUnderScreenPoint(Vector2 screenPoint) const;
    // Turns a screen point into a world point for world colliders; by default through the main
    // camera. Empty: world colliders are not under the pointer.
    std::function<std::optional<Vector2>(Vector2)> screenToWorld;

    // ---- settings (Physics2D forwards here) ----
    Vector2 Gravity() const;
    void SetGravity(Vector2 g);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    int GetLayerCollisionMask(int layer) const;

    // ---- queries (Physics2D forwards here; each one syncs first) ----
    void SyncTransforms();
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask);
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, int layerMask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int layerMask) const;

    // ---- for the components ----
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    // The Box2D body of a registered rigid body, or nullptr.
    b2Body* BodyOf(const Rigidbody2D& body) const;

    // ---- diagnostics ----
    size_t ColliderCount() const;
    size_t BodyCount() const;
    // Pairs currently overlapping (triggers) and touching (solid contacts).
    size_t TriggerPairCount() const;
    size_t CollisionPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    PhysicsWorld2D* previous_ = nullptr;
};

} // namespace engine
