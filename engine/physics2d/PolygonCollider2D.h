#pragma once
// PolygonCollider2D: a closed outline through `points` (object-local, shifted by `offset`), in
// either winding. Concave outlines are fine: the physics world splits them into triangles, and
// OverlapPoint tests the outline itself, so a point lies inside exactly when it is inside the
// drawn outline (a round button's hit area, for instance).

#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D&) = default;
    const char* TypeName() const override { return "PolygonCollider2D"; }

    // At least three points that do not all lie on one line; fewer give no outline.
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    // A regular polygon of `sides` points on a circle (a round outline).
    static std::vector<Vector2> RegularPolygon(int sides, float radius, Vector2 center = {});

    bool OverlapPoint(Vector2 worldPoint) const override;
    void GetLocalPieces(std::vector<ColliderPiece>& out) const override;
    uint64_t ShapeHash() const override;
};

} // namespace engine
