#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform& element, Vector2 screenPoint, Vector2* local) {
    // Overlay UI: the screen is the world's z = 0 plane seen straight on. Intersect the ray
    // through the screen point along z with the element's plane.
    Matrix4x4 toWorld = element.LocalToWorldMatrix();
    Vector3 origin = toWorld.MultiplyPoint({0, 0, 0});
    Vector3 ax = toWorld.MultiplyVector({1, 0, 0});
    Vector3 ay = toWorld.MultiplyVector({0, 1, 0});
    Vector3 n = Vector3::Cross(ax, ay);
    if (std::fabs(n.z) < 1e-6f) return false;
    // Point p = (sx, sy, z) on the plane: n · (p - origin) = 0.
    float z = origin.z - (n.x * (screenPoint.x - origin.x) + n.y * (screenPoint.y - origin.y)) / n.z;
    Vector3 p = element.WorldToLocalMatrix().MultiplyPoint({screenPoint.x, screenPoint.y, z});
    if (local) *local = {p.x, p.y};
    return true;
}

bool RectContainsScreenPoint(const RectTransform& element, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(element, screenPoint, &local)) return false;
    Rect r = element.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt || !RectContainsScreenPoint(*rt, screenPoint)) return false;
    for (auto& c : GetObject()->Components())
        if (auto* f = ComponentCast<const RaycastFilter>(c.get()); f && c->IsEnabled() && !f->IsRaycastLocationValid(screenPoint))
            return false;
    return true;
}

Color Graphic::EffectiveColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::AlphaFor(GetObject());
    return c;
}

void Graphic::GetScreenCorners(Vector2 out[4]) const {
    Vector3 w[4];
    GetRectTransform()->GetWorldCorners(w);
    for (int i = 0; i < 4; ++i) out[i] = {w[i].x, w[i].y};
}

} // namespace engine
