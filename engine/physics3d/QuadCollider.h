#pragma once
// QuadCollider: a mesh collider of one rectangle, for ray casts that need to know where on a
// drawn surface they landed (Physics3D::Raycast). Its hits report the texture coordinate of the
// point, as the surface's texture is laid over it: (0, 0) at the lower-left corner, (1, 1) at the
// upper-right one.
//
// The rectangle is the one a MeshQuadRenderer on the same object draws, when there is one (so the
// collider always matches the picture); otherwise `size` and `pivot` here place it, in the same
// way: in the object's own x/y plane, then scaled, turned and moved with the object. Both faces
// are hit. A rectangle seen edge-on is not hit.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray;
struct RaycastHit;

class QuadCollider : public Component {
public:
    QuadCollider() = default;
    QuadCollider(const QuadCollider&) = default;
    const char* TypeName() const override { return "QuadCollider"; }

    // Used only without a MeshQuadRenderer on the object.
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};

    // The world-space corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

    // Where `ray` meets the rectangle within `maxDistance` of its origin; false (and `hit` left
    // as it was) when it does not. Ignores enabled state and layers (Physics3D checks those).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);
};

} // namespace engine
