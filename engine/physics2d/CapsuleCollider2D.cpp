/*
 * Builds a capsule from up to three local pieces, a rod and two circles, and hashes its size and
 * direction with the shared collider fields.
 */
#include "engine/physics2d/CapsuleCollider2D.h"

#include <iterator>

namespace engine {

void CapsuleCollider2D::GetLocalPieces(std::vector<ColliderPiece>& out) const {
    // Worked out as a vertical capsule, then turned for a horizontal one.
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    // Swapping x and y also reverses the rod's winding, which ColliderPiece::Contains accepts.
    auto place = [&](Vector2 v) { return offset + (vertical ? v : Vector2{v.y, v.x}); };
    const float r = across * 0.5f;
    ColliderPiece cap;
    cap.kind = ColliderPiece::Kind::Circle;
    cap.radius = r;
    // Without this case a short capsule would get a rod of zero or negative length.
    if (along <= across) {
        cap.center = offset;
        out.push_back(std::move(cap));
        return;
    }
    // For a vertical size of (1, 2), r is 0.5 and half is 0.5, so the caps reach y = -1 and y = 1.
    const float half = along * 0.5f - r;  // from the centre to each cap's centre
    ColliderPiece rod;
    rod.points = {place({-r, -half}), place({r, -half}), place({r, half}), place({-r, half})};
    out.push_back(std::move(rod));
    cap.center = place({0, -half});
    out.push_back(cap);
    cap.center = place({0, half});
    out.push_back(std::move(cap));
}

uint64_t CapsuleCollider2D::ShapeHash() const {
    const float values[] = {size.x, size.y, direction == CapsuleDirection2D::Vertical ? 0.0f : 1.0f};
    return HashFloats(BaseHash() ^ 0xCA, values, std::size(values));
}

} // namespace engine
