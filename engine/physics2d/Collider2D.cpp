/*
 * Holds what the collider shapes share. A shape supplies local pieces, GetWorldPieces places them
 * with the object's current matrix, and both bounds and OverlapPoint work from that fresh result,
 * so they follow a moved object without a physics step. Touch queries are instead answered by the
 * current PhysicsWorld2D and are false without one. Enabling registers the collider with that
 * world; disabling or destroying it unregisters it through its slot.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

// ---- ColliderPiece ----

ColliderPiece ColliderPiece::Transformed(const Affine2D& t) const {
    ColliderPiece out;
    out.kind = kind;
    if (kind == Kind::Circle) {
        out.center = t.Apply(center);
        // Circles stay round: under a scale of (2, 1) a radius of 0.5 becomes 1 in both
        // directions.
        out.radius = radius * t.RadiusScale();
    } else {
        out.points.reserve(points.size());
        for (Vector2 p : points) out.points.push_back(t.Apply(p));
    }
    return out;
}

bool ColliderPiece::Contains(Vector2 p) const {
    if (kind == Kind::Circle) {
        Vector2 d = p - center;
        return d.x * d.x + d.y * d.y <= radius * radius;
    }
    // Fewer than three points enclose no area, so such a piece contains nothing.
    if (points.size() < 3) return false;
    // Convex, either winding (a mirrored object turns it round): every edge sees the point on
    // the same side.
    int sign = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i], b = points[(i + 1) % points.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Zero means the point lies on the line through this edge, which favours neither side.
        // Skipping it lets points on the outline count as inside.
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// ---- Collider2D ----

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search starts at the collider's own object and the nearest active body wins. A disabled
    // body is passed over, so the collider may then belong to one further up.
    for (const Object* o = GetObject(); o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* rb = ComponentCast<Rigidbody2D>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

std::vector<ColliderPiece> Collider2D::GetWorldPieces() const {
    std::vector<ColliderPiece> local;
    GetLocalPieces(local);
    Affine2D w = Affine2D::FromTransform(*GetTransform());
    std::vector<ColliderPiece> out;
    out.reserve(local.size());
    for (auto& p : local) out.push_back(p.Transformed(w));
    return out;
}

Bounds Collider2D::bounds() const {
    const float inf = std::numeric_limits<float>::infinity();
    // The inverted infinite box makes the first point set both corners. If no piece contributes,
    // lo stays above hi, which the check below uses to detect a missing outline.
    Vector2 lo{inf, inf}, hi{-inf, -inf};
    for (const ColliderPiece& p : GetWorldPieces()) {
        if (p.kind == ColliderPiece::Kind::Circle) {
            lo = {std::min(lo.x, p.center.x - p.radius), std::min(lo.y, p.center.y - p.radius)};
            hi = {std::max(hi.x, p.center.x + p.radius), std::max(hi.y, p.center.y + p.radius)};
        } else {
            for (Vector2 q : p.points) {
                lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
            }
        }
    }
    float z = GetTransform()->position().z;
    if (lo.x > hi.x) {
        // No outline: an empty box where the object is.
        Vector3 at = GetTransform()->position();
        return {at, {}};
    }
    return Bounds::FromMinMax({lo.x, lo.y, z}, {hi.x, hi.y, z});
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // A disabled collider still has an outline, so it has to be ruled out before the geometry is
    // tested.
    if (!IsActiveAndEnabled()) return false;
    for (const ColliderPiece& p : GetWorldPieces())
        if (p.Contains(worldPoint)) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    auto* world = PhysicsWorld2D::Current();
    return world && world->IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    auto* world = PhysicsWorld2D::Current();
    return world && world->IsTouchingLayers(*this, layerMask);
}

Collider2D::~Collider2D() {
    // The slot names the world to leave, not PhysicsWorld2D::Current(), which may have changed
    // since. This also covers a collider destroyed while still registered.
    if (slot_.world) slot_.world->Unregister(*this);
}

void Collider2D::OnEnable() {
    if (auto* world = PhysicsWorld2D::Current()) world->Register(*this);
}

void Collider2D::OnDisable() {
    if (slot_.world) slot_.world->Unregister(*this);
}

uint64_t Collider2D::HashFloats(uint64_t seed, const float* values, size_t count) {
    uint64_t h = seed;
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits;
        // Hashing the exact bits means that any change of representation counts, even 0.0 against
        // -0.0.
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int k = 0; k < 4; ++k) {
            // Taking bytes by shifting, lowest first, gives the same result on machines of either
            // byte order. Multiplying after each XOR makes the order of values matter, so sizes
            // (1, 2) and (2, 1) take different paths.
            h ^= (bits >> (8 * k)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

uint64_t Collider2D::BaseHash() const {
    // Density, friction and bounciness count as well as the offset, but the transform does not, so
    // moving the object leaves the hash unchanged.
    const float values[] = {offset.x, offset.y, density, friction, bounciness};
    return HashFloats(14695981039346656037ull, values, std::size(values));
}

} // namespace engine
