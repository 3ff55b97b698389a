/*
 * Describes a box as one four-cornered polygon in local space and hashes its size on top of the
 * shared collider fields.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <iterator>

namespace engine {

void BoxCollider2D::GetLocalPieces(std::vector<ColliderPiece>& out) const {
    Vector2 h = size * 0.5f;
    ColliderPiece p;
    p.points = {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
                offset + Vector2{-h.x, h.y}};
    out.push_back(std::move(p));
}

uint64_t BoxCollider2D::ShapeHash() const {
    const float values[] = {size.x, size.y};
    // Box, capsule and circle each alter the base hash differently before adding their own values.
    return HashFloats(BaseHash() ^ 0xB0, values, std::size(values));
}

} // namespace engine
