#pragma once
// CapsuleCollider2D: a rectangle of `size` with fully rounded ends along `direction` (a
// vertical capsule of size (1, 2) is a 1-wide rod with half-circle caps, 2 tall overall). When
// the size along the direction is not larger than across it, it is a circle.

#include "engine/physics2d/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(const CapsuleCollider2D&) = default;
    const char* TypeName() const override { return "CapsuleCollider2D"; }

    Vector2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    void GetLocalPieces(std::vector<ColliderPiece>& out) const override;
    uint64_t ShapeHash() const override;
};

} // namespace engine
