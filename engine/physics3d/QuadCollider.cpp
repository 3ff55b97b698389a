#include "engine/physics3d/QuadCollider.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshQuadRenderer.h"

#include <cmath>

namespace engine {

void QuadCollider::GetWorldCorners(Vector3 out[4]) const {
    if (const auto* drawn = GetComponent<MeshQuadRenderer>()) {
        drawn->GetWorldCorners(out);
        return;
    }
    Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Transform* t = GetTransform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

bool QuadCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    Vector3 corners[4];
    GetWorldCorners(corners);
    // The rectangle is the parallelogram origin + u·alongU + v·alongV with u, v in 0..1 (a parent
    // with an uneven scale and a turn can shear it), and (u, v) is the texture coordinate.
    const Vector3 origin = corners[0];
    const Vector3 alongU = corners[3] - corners[0];
    const Vector3 alongV = corners[1] - corners[0];
    const Vector3 n = Vector3::Cross(alongU, alongV);
    const float areaSquared = Vector3::Dot(n, n);
    if (areaSquared <= 1e-12f) return false;  // a rectangle of no size
    const float facing = Vector3::Dot(n, ray.direction);
    if (std::fabs(facing) <= 1e-6f * std::sqrt(areaSquared)) return false;  // seen edge-on
    const float distance = Vector3::Dot(n, origin - ray.origin) / facing;
    if (distance < 0 || distance > maxDistance) return false;

    const Vector3 point = ray.GetPoint(distance);
    const Vector3 d = point - origin;
    // d = u·alongU + v·alongV, so d × alongV = u·n and alongU × d = v·n.
    const float u = Vector3::Dot(Vector3::Cross(d, alongV), n) / areaSquared;
    const float v = Vector3::Dot(Vector3::Cross(alongU, d), n) / areaSquared;
    // A hair of slack, so that a ray exactly through an edge or a corner still lands.
    constexpr float kEdge = 1e-5f;
    if (u < -kEdge || u > 1 + kEdge || v < -kEdge || v > 1 + kEdge) return false;

    hit.collider = this;
    hit.transform = GetTransform();
    hit.point = point;
    hit.normal = (facing < 0 ? n : -n).Normalized();
    hit.distance = distance;
    hit.textureCoord = {Clamp01(u), Clamp01(v)};
    return true;
}

} // namespace engine
