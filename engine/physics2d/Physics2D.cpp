/*
 * Forwards static physics calls to whichever PhysicsWorld2D is current, so callers need not hold a
 * world. Settings and queries differ when no world exists: a setting has nowhere to live and
 * asserts, while a query returns an empty result and SyncTransforms does nothing. The
 * single-result queries run the full query and take its front element, so their choice depends on
 * the order in which the world sorts its results.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/PhysicsWorld2D.h"

#include <cassert>

namespace engine {

namespace {

// Used by the settings only. The queries further down look the world up themselves, because an
// empty answer is valid for them and a missing world must not stop the program.
PhysicsWorld2D& World() {
    PhysicsWorld2D* w = PhysicsWorld2D::Current();
    assert(w && "the 2D physics settings need a running engine (EngineServices)");
    return *w;
}

} // namespace

Vector2 Physics2D::gravity() { return World().Gravity(); }
void Physics2D::SetGravity(Vector2 g) { World().SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }
int Physics2D::GetLayerCollisionMask(int layer) { return World().GetLayerCollisionMask(layer); }

// Queries without a world find nothing.

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    auto* w = PhysicsWorld2D::Current();
    return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    // Overlap results are sorted by registration, so of several colliders at the point the one
    // registered earliest is returned, not the one drawn on top.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    auto* w = PhysicsWorld2D::Current();
    return w ? w->OverlapCircleAll(center, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    auto* w = PhysicsWorld2D::Current();
    return w ? w->OverlapBoxAll(center, size, angle, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    auto all = OverlapBoxAll(center, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto* w = PhysicsWorld2D::Current();
    return w ? w->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    // Hits are sorted by distance, so the front one is the nearest. A miss gives a default
    // RaycastHit2D.
    return all.empty() ? RaycastHit2D{} : all.front();
}

void Physics2D::SyncTransforms() {
    if (auto* w = PhysicsWorld2D::Current()) w->SyncTransforms();
}

} // namespace engine
