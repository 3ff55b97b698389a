/*
 * Emits one circle in local space, leaving scale to ColliderPiece::Transformed, and hashes the
 * radius on top of the shared collider fields.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <iterator>

namespace engine {

void CircleCollider2D::GetLocalPieces(std::vector<ColliderPiece>& out) const {
    ColliderPiece p;
    p.kind = ColliderPiece::Kind::Circle;
    p.center = offset;
    p.radius = radius;
    out.push_back(std::move(p));
}

uint64_t CircleCollider2D::ShapeHash() const {
    const float values[] = {radius};
    return HashFloats(BaseHash() ^ 0xC1, values, std::size(values));
}

} // namespace engine
