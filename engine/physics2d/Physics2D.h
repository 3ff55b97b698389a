#pragma once
// Physics2D: the 2D physics settings and queries, for code that does not hold the world.
// Everything here works on the current engine's PhysicsWorld2D; queries first bring the world's
// outlines up to date with the Transforms, so what they see is where the objects are now.
//
// Layer masks are bit sets over the object layers 0..31 (bit n: layer n). Queries skip the
// "ignore raycast" layer (2) unless a mask asks for it, and see triggers unless
// SetQueriesHitTriggers(false). The returned pointers are not retained: use them in the call
// (hold a Ref to keep one).

#include "engine/core/Math.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    static constexpr bool MaskContains(int layerMask, int layer) {
        return layer >= 0 && layer < 32 && (unsigned(layerMask) & (1u << layer)) != 0;
    }

    // ---- settings (per engine: a new engine starts with the defaults) ----
    static Vector2 gravity();  // default (0, -9.81)
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Pairs of layers that never touch: no contacts, no triggers between them.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that `layer` touches, as a mask.
    static int GetLayerCollisionMask(int layer);

    // ---- queries ----
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers);
    // A box of `size` turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = kDefaultRaycastLayers);
    // The first collider along the ray (a ray that starts inside a collider hits it at distance 0).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = kDefaultRaycastLayers);

    // Brings the world's outlines and bodies up to date with the Transforms now (the physics
    // step and the queries do it themselves).
    static void SyncTransforms();
};

} // namespace engine
