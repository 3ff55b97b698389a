#pragma once
// BoxCollider2D: a rectangle of `size` centred on the object's origin plus `offset`, turned and
// scaled with the object.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    const char* TypeName() const override { return "BoxCollider2D"; }

    Vector2 size{1, 1};

    void GetLocalPieces(std::vector<ColliderPiece>& out) const override;
    uint64_t ShapeHash() const override;
};

} // namespace engine
