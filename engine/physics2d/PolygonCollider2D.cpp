/*
 * Turns an outline of points into collision pieces and tests points against it. GetLocalPieces
 * cleans the outline, orients it counter-clockwise and passes it on whole when it is convex and
 * small, otherwise through Triangulate. OverlapPoint skips that path and tests the raw points, so
 * winding and concave corners make no difference to it.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn, zero when the
// three lie on a line. (0, 0), (1, 0), (0, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        if (c == 0) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside (they block the ear).
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> p) {
    std::vector<std::array<Vector2, 3>> out;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ip = (i + p.size() - 1) % p.size(), in = (i + 1) % p.size();
            Vector2 a = p[ip], b = p[i], c = p[in];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool blocked = false;
            for (size_t k = 0; k < p.size() && !blocked; ++k)
                if (k != ip && k != i && k != in && InTriangle(p[k], a, b, c)) blocked = true;
            if (blocked) continue;
            out.push_back({a, b, c});
            // Removing the tip shifts the indices and changes the corners at its neighbours, so
            // the scan starts over. Five corners clip twice, and the last three form the third
            // triangle.
            p.erase(p.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) out.push_back({p[0], p[1], p[2]});
    return out;
}

} // namespace

std::vector<Vector2> PolygonCollider2D::RegularPolygon(int sides, float radius, Vector2 center) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        float a = 2 * kPi * float(i) / float(sides);
        out.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

void PolygonCollider2D::GetLocalPieces(std::vector<ColliderPiece>& out) const {
    std::vector<Vector2> p;
    // Repeated neighbours, and a last point equal to the first, would make zero-length edges. They
    // go before the count below, so a triangle that repeats its start still counts as three
    // points.
    for (Vector2 v : points)
        if (p.empty() || !(p.back() == v + offset)) p.push_back(v + offset);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    if (p.size() < 3 || SignedArea(p) == 0) return;
    // Triangulate and InTriangle read a positive cross product as a convex corner, which holds
    // only in counter-clockwise order.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p) && p.size() <= 8) {
        ColliderPiece piece;
        piece.points = std::move(p);
        out.push_back(std::move(piece));
        return;
    }
    for (auto& t : Triangulate(std::move(p))) {
        ColliderPiece piece;
        piece.points = {t[0], t[1], t[2]};
        out.push_back(std::move(piece));
    }
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled() || points.size() < 3) return false;
    Affine2D w = Affine2D::FromTransform(*GetTransform());
    if (!w.IsInvertible()) return false;
    Vector2 q = w.Inverse().Apply(worldPoint) - offset;
    // Even-odd rule on the outline itself.
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vector2 a = points[i], b = points[j];
        // An edge counts when exactly one end lies above q, which also skips level edges and keeps
        // the divisor non-zero. For the default square and q = (0, 0), the left edge crosses at
        // -0.5 and does not count, the right one at 0.5 does: one flip, so inside.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

uint64_t PolygonCollider2D::ShapeHash() const {
    uint64_t h = BaseHash() ^ 0x90;
    for (Vector2 v : points) {
        const float values[] = {v.x, v.y};
        h = HashFloats(h, values, std::size(values));
    }
    return h;
}

} // namespace engine
