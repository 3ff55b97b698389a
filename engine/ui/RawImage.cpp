/*
 * Draws a texture through uvRect by cutting the rectangle into pieces whose texture coordinates
 * stay within one copy of the texture. Split does this along one axis at a time, and Draw crosses
 * the horizontal pieces with the vertical ones, adding one quad per pair to a single mesh. Both
 * read the texture and uvRect afresh on each draw, so nothing is cached between frames.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The most texture repeats cut up along one axis; a longer range is drawn as one uncut piece.
constexpr int kMaxCells = 64;

struct Piece {
    float t0, t1;  // fractions of the rectangle along the axis
    float c0, c1;  // texture coordinates drawn there
};

// Splits the texture range [from, from + size] at whole numbers: repeated, each piece shows the
// fractional part; clamped, the parts beyond 0..1 show the edge texel stretched.
std::vector<Piece> Split(float from, float size, TextureWrapMode mode) {
    std::vector<Piece> out;
    // A range without length shows one texture coordinate across the whole rectangle, which also
    // keeps the division by size below from meeting zero.
    if (size == 0) {
        float c = mode == TextureWrapMode::Repeat ? from - std::floor(from) : Clamp01(from);
        out.push_back({0, 1, c, c});
        return out;
    }
    // A negative size mirrors the picture: from 1 with size -1 gives the range 0..1, whose
    // fractions then run from 1 down to 0.
    float lo = std::min(from, from + size), hi = std::max(from, from + size);
    std::vector<float> cuts{lo};
    if (mode == TextureWrapMode::Repeat) {
        if (hi - lo > kMaxCells) return {{0, 1, from, from + size}};  // far too many: let it clamp
        // From 0.5 with size 2 the cuts are 0.5, 1, 2 and 2.5, giving pieces that show 0.5..1,
        // 0..1 and 0..0.5.
        for (float k = std::floor(lo) + 1; k < hi; k += 1) cuts.push_back(k);
    } else {
        for (float k : {0.0f, 1.0f})
            if (k > lo && k < hi) cuts.push_back(k);
    }
    cuts.push_back(hi);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float a = cuts[i], b = cuts[i + 1];
        if (b - a <= 1e-6f) continue;
        float ca, cb;
        if (mode == TextureWrapMode::Repeat) {
            // The midpoint picks the cell because the ends may lie on whole numbers: 1..2 has
            // midpoint 1.5, so cell 1, and shows 0..1.
            float cell = std::floor((a + b) / 2);
            ca = a - cell;
            cb = b - cell;
        } else {
            ca = Clamp01(a);
            cb = Clamp01(b);
        }
        Piece p{(a - from) / size, (b - from) / size, ca, cb};
        out.push_back(p);
    }
    return out;
}
} // namespace

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!texture || !rt) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {texture->width() * uvRect.width, texture->height() * uvRect.height};
    SetVerticesDirty();
}

void RawImage::Draw(UiDrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color tint = EffectiveColor();
    if (tint.a <= 0) return;
    const Rect r = rt->rect();
    UiMesh mesh;
    if (!texture) {
        mesh.AddQuad(r, {0, 0, 1, 1}, tint);
        context.DrawMesh(*rt, mesh, nullptr);
        return;
    }
    for (const Piece& px : Split(uvRect.x, uvRect.width, texture->wrapMode))
        for (const Piece& py : Split(uvRect.y, uvRect.height, texture->wrapMode)) {
            UiVertex corners[4] = {
                {{r.x + r.width * px.t0, r.y + r.height * py.t0}, tint, {px.c0, py.c0}},
                {{r.x + r.width * px.t0, r.y + r.height * py.t1}, tint, {px.c0, py.c1}},
                {{r.x + r.width * px.t1, r.y + r.height * py.t1}, tint, {px.c1, py.c1}},
                {{r.x + r.width * px.t1, r.y + r.height * py.t0}, tint, {px.c1, py.c0}},
            };
            mesh.AddQuad(corners);
        }
    context.DrawMesh(*rt, mesh, texture.get());
}

} // namespace engine
