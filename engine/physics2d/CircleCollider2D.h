#pragma once
// CircleCollider2D: a circle of `radius` around the object's origin plus `offset`. Under an
// uneven scale it stays a circle, sized by the larger of the two axis scales.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    const char* TypeName() const override { return "CircleCollider2D"; }

    float radius = 0.5f;

    void GetLocalPieces(std::vector<ColliderPiece>& out) const override;
    uint64_t ShapeHash() const override;
};

} // namespace engine
