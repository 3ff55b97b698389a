/*
 * Finds the nearest quad hit by testing, one after another, the colliders that pass the enabled
 * and layer checks.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/core/Object.h"
#include "engine/physics3d/QuadCollider.h"
#include "engine/render/Camera.h"

namespace engine {

bool Physics3D::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask) {
    RaycastHit nearest;
    for (QuadCollider* c : FindObjectsOfType<QuadCollider>()) {
        if (!c->IsEnabled()) continue;
        const int layer = c->GetObject()->layer;
        // The range check comes first because shifting by a negative count, or by 32 or more, is
        // undefined.
        if (layer < 0 || layer > 31 || !(unsigned(layerMask) & (1u << layer))) continue;
        RaycastHit candidate;
        if (!c->Raycast(ray, candidate, maxDistance)) continue;
        // Strictly less, so the first one found keeps a tie.
        if (!nearest || candidate.distance < nearest.distance) nearest = candidate;
    }
    if (hit) *hit = nearest;
    return bool(nearest);
}

} // namespace engine
