#pragma once
// Bounds: an axis-aligned box in world space (a collider's extent), as centre and half-size.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 extents{};  // half the size

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    // In x and y (a 2D extent ignores depth).
    bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    bool Intersects(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace engine
