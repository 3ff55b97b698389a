#pragma once
// Affine2D: the 2D part of a transform (x and y of the world matrix), used to place collider
// outlines. A 3D rotation about the vertical axis squeezes an outline horizontally here exactly
// as it squeezes the drawn picture, so a turned element is hit where it is seen.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

struct Affine2D {
    // x' = a x + c y + tx ; y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D FromMatrix(const Matrix4x4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }
    static Affine2D FromTransform(const Transform& t) { return FromMatrix(t.LocalToWorldMatrix()); }
    // A rigid placement: rotation by `radians`, then translation.
    static Affine2D Pose(Vector2 position, float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    bool IsInvertible() const { return std::fabs(Determinant()) > 1e-12f; }
    Affine2D Inverse() const {
        float det = Determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // (this ∘ o)(p) = this(o(p))
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    bool operator==(const Affine2D&) const = default;

    Vector2 Translation() const { return {tx, ty}; }
    // The angle of the image of the x axis: the body angle of an object placed by this transform.
    float Angle() const { return std::atan2(b, a); }
    // How much a circle's radius grows: the larger of the two axis scales.
    float RadiusScale() const { return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
};

} // namespace engine
