/*
 * Converts points between world, viewport (0 to 1 across the screen) and pixel coordinates. The
 * screen methods rescale by the pixel size and leave the geometry to the viewport methods, which
 * use HalfExtents in both directions, so the two undo each other where the extents are not near
 * zero. Screen is asked for its size at each call, so results follow a resize.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled() && c->GetObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(std::max(1, pixelHeight())); }

namespace {
// Half the visible extents at distance z in front of the camera.
Vector2 HalfExtents(const Camera& c, float z) {
    if (c.orthographic) return {c.orthographicSize * c.aspect(), c.orthographicSize};
    float tanHalf = std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
    return {z * tanHalf * c.aspect(), z * tanHalf};
}
} // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    Vector3 local = t->rotation().Inverse() * (world - t->position());
    Vector2 half = HalfExtents(*this, local.z);
    // A perspective point level with the camera has zero extents; answering the centre of the view
    // avoids a division by zero.
    if (std::fabs(half.x) < 1e-9f || std::fabs(half.y) < 1e-9f) return {0.5f, 0.5f, local.z};
    // With orthographicSize 5, a local y of 2.5 gives (0.5 + 1) * 0.5 = 0.75, three quarters up
    // the view.
    return {(local.x / half.x + 1) * 0.5f, (local.y / half.y + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = GetTransform();
    Vector2 half = HalfExtents(*this, viewport.z);
    Vector3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform* t = GetTransform();
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {onNear, t->forward().Normalized()};
    // Perspective rays fan out from the camera, so the direction runs through the pixel's point on
    // the near plane.
    return {onNear, (onNear - t->position()).Normalized()};
}

} // namespace engine
