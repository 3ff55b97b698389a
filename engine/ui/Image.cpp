/*
 * Turns an image's settings into a tinted mesh in the local space of its rectangle. Draw takes the
 * area from DrawnRect, asks the sprite for a texture to suit the size in pixels, then builds quads
 * or a fan according to the drawing type, with texture coordinates taken as fractions of the
 * sprite's UV rectangle. PreferredSize serves the layout side separately, from the sprite's pixels
 * or its borders. SetFillAmount and SetNativeSize mark the vertices dirty after they change what
 * the mesh is built from.
 */
#include "engine/ui/Image.h"
#include "engine/ui/LayoutInputs.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawContext.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kMaxTiles = 4096;

// The corners are fractions of `uv`, not texture coordinates. With uv x 0.5 and width 0.25,
// fractions 0.2 to 0.6 give x 0.55 and width 0.1.
Rect SubRect(const Rect& uv, float x0, float y0, float x1, float y1) {
    return {uv.x + uv.width * x0, uv.y + uv.height * y0, uv.width * (x1 - x0), uv.height * (y1 - y0)};
}

// The vertex at (x, y) of `area`, with the texture coordinate mapped linearly from `uv`.
UiVertex Mapped(const Rect& area, const Rect& uv, Color color, float x, float y) {
    float fx = area.width != 0 ? (x - area.x) / area.width : 0;
    float fy = area.height != 0 ? (y - area.y) / area.height : 0;
    return {{x, y}, color, {uv.x + uv.width * fx, uv.y + uv.height * fy}};
}

// The point where the ray at `degrees` from the centre leaves the square [-1, 1]².
Vector2 SquareEdge(float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    // Dividing by the larger component pushes the direction out to the square: at 45° both are
    // about 0.707, so k is 1.414 and the point is (1, 1). One component is always at least about
    // 0.707, so the divisor cannot be zero.
    float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
    return {c * k, s * k};
}
} // namespace

void Image::SetFillAmount(float amount) {
    // NaN is replaced first, because it is unequal even to itself: once stored, it would make the
    // comparison below fail on each call.
    float clamped = Clamp01(std::isnan(amount) ? 0.0f : amount);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

std::string Image::spriteName() const { return sprite ? sprite->name() : std::string(); }

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!sprite || !rt) return;
    float scale = 100.0f / sprite->pixelsPerUnit();
    // The anchors are brought together so that sizeDelta alone gives the size. A sprite 200 pixels
    // wide at 50 pixels per unit has scale 2 and becomes 400 units wide.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect().width * scale, sprite->rect().height * scale};
    SetVerticesDirty();
}

void Image::AddLayoutInputs(LayoutInputs& in) const { in.Add(PreferredSize()); }

Vector2 Image::PreferredSize() const {
    if (!sprite) return {};
    float scale = 100.0f / sprite->pixelsPerUnit();
    // These types can stretch or repeat their middle, so they ask only for room for the borders.
    // Borders of 10 and 10 pixels at 100 pixels per unit with a multiplier of 2 ask for 10 units.
    if (type == Type::Sliced || type == Type::Tiled) {
        const SpriteBorder& b = sprite->border();
        float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        return {(b.left + b.right) * scale / m, (b.bottom + b.top) * scale / m};
    }
    return {sprite->rect().width * scale, sprite->rect().height * scale};
}

Rect Image::DrawnRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Empty or negative rectangles go back unchanged, which also keeps the ratio below from
    // dividing by a zero height.
    if (!preserveAspect || !sprite || (type != Type::Simple && type != Type::Filled) || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite->rect().width / sprite->rect().height;
    float rectRatio = r.width / r.height;
    // The sprite is relatively wider, so the width stays and the height shrinks, the spare height
    // being shared out by the pivot. A 200 × 100 sprite in a 100 × 100 rectangle with pivot.y 0.5
    // gets height 50 and moves up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Draw(UiDrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color tint = EffectiveColor();
    if (tint.a <= 0) return;
    if (sprite && sprite->IsMissing()) return;

    const Rect area = DrawnRect();
    if (area.width == 0 || area.height == 0) return;
    // Local units per sprite pixel for the sliced and tiled layouts.
    const float unitsPerPixel = sprite ? 100.0f / (sprite->pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-4f)) : 1;

    // Held here until the end of Draw, since DrawMesh receives only the raw pointer. It stays null
    // for an image without a sprite.
    std::shared_ptr<Texture2D> texture;
    Rect uv{0, 0, 1, 1};
    if (sprite) {
        // Sliced and tiled images show the sprite at its own scale, so their texture is chosen by
        // the sprite's size and not by the area's.
        Vector2 localSize = (type == Type::Sliced || type == Type::Tiled)
                                ? Vector2{sprite->rect().width * unitsPerPixel, sprite->rect().height * unitsPerPixel}
                                : area.Size();
        Vector2 pixels = UiDrawContext::PixelSize(*rt, localSize);
        texture = sprite->TextureForPixelSize(pixels.x, pixels.y);
        if (!texture) return;
        uv = sprite->UvRect();
    }

    UiMesh mesh;
    Type drawType = type;
    // The sliced and tiled paths read the sprite, so without one they must not run. Filled does
    // not need it and keeps its type, which lets a plain coloured bar fill.
    if (!sprite && (drawType == Type::Sliced || drawType == Type::Tiled)) drawType = Type::Simple;
    if (drawType == Type::Sliced && sprite->border().IsZero()) drawType = Type::Simple;

    switch (drawType) {
    case Type::Simple:
        mesh.AddQuad(area, uv, tint);
        break;

    case Type::Sliced: {
        const SpriteBorder& b = sprite->border();
        float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
        float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
        // Borders wider than the rectangle shrink together.
        if (left + right > std::fabs(area.width) && left + right > 0) {
            // Both sides take the same factor and so keep their proportion: borders of 30 and 10
            // in a width of 20 give k 0.5, hence 15 and 5.
            float k = std::fabs(area.width) / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > std::fabs(area.height) && bottom + top > 0) {
            float k = std::fabs(area.height) / (bottom + top);
            bottom *= k;
            top *= k;
        }
        const float xs[4] = {area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()};
        const float ys[4] = {area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()};
        const Rect& sr = sprite->rect();
        // The texture cuts use the border in sprite pixels, not the shrunken one, so a corner in a
        // small rectangle is squeezed and not cropped. A left border of 10 in a sprite 40 wide
        // cuts at 0.25.
        const float us[4] = {0, b.left / sr.width, 1 - b.right / sr.width, 1};
        const float vs[4] = {0, b.bottom / sr.height, 1 - b.top / sr.height, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Drops cells without area, such as those of a side with no border or a middle
                // used up by the borders.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, SubRect(uv, us[i], vs[j], us[i + 1], vs[j + 1]), tint);
            }
        break;
    }

    case Type::Tiled: {
        const float tw = sprite->rect().width * unitsPerPixel;
        const float th = sprite->rect().height * unitsPerPixel;
        // The small subtraction keeps rounding error from adding a sliver of a tile: 3.00001 still
        // counts as 3, while 2.5 becomes 3 with the last tile cut.
        const int nx = tw > 0 ? int(std::ceil(area.width / tw - 1e-4f)) : 0;
        const int ny = th > 0 ? int(std::ceil(area.height / th - 1e-4f)) : 0;
        // Too many tiles, or a tile without size, fall back to one stretched quad, which bounds
        // the mesh.
        if (nx <= 0 || ny <= 0 || nx * ny > kMaxTiles) {
            mesh.AddQuad(area, uv, tint);
            break;
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                float x0 = area.x + i * tw, y0 = area.y + j * th;
                // The last column and row are cut, not squeezed: with tiles of 100 in a width of
                // 250, the third is 50 wide and shows half the sprite.
                float w = std::min(tw, area.xMax() - x0), h = std::min(th, area.yMax() - y0);
                mesh.AddQuad({x0, y0, w, h}, SubRect(uv, 0, 0, w / tw, h / th), tint);
            }
        break;
    }

    case Type::Filled: {
        const float amount = fillAmount_;
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            const bool fromRight = fillOrigin == FillOrigin::Right;
            // The same fractions cut the rectangle and the texture, so the picture is uncovered,
            // not stretched. An amount of 0.25 from the right gives 0.75 to 1.
            float f0 = fromRight ? 1 - amount : 0, f1 = fromRight ? 1 : amount;
            mesh.AddQuad({area.x + area.width * f0, area.y, area.width * (f1 - f0), area.height}, SubRect(uv, f0, 0, f1, 1), tint);
        } else if (fillMethod == FillMethod::Vertical) {
            const bool fromTop = fillOrigin == FillOrigin::Top;
            float f0 = fromTop ? 1 - amount : 0, f1 = fromTop ? 1 : amount;
            mesh.AddQuad({area.x, area.y + area.height * f0, area.width, area.height * (f1 - f0)}, SubRect(uv, 0, f0, 1, f1), tint);
        } else {
            // Radial: a fan from the centre over the part of the outline swept so far. Angles are
            // taken in the rectangle normalised to a square, so a corner is always at 45°.
            const float start = fillOrigin == FillOrigin::Bottom ? -90.0f
                                : fillOrigin == FillOrigin::Right ? 0.0f
                                : fillOrigin == FillOrigin::Top   ? 90.0f
                                                                  : 180.0f;
            const float sweep = amount * 360.0f;
            const float dir = fillClockwise ? -1.0f : 1.0f;  // y up: clockwise turns towards lower angles
            const Vector2 c = area.Center();
            const float hw = area.width / 2, hh = area.height / 2;
            auto at = [&](Vector2 n) { return Mapped(area, uv, tint, c.x + n.x * hw, c.y + n.y * hh); };
            std::vector<UiVertex> fan{Mapped(area, uv, tint, c.x, c.y), at(SquareEdge(start))};
            // The origins are on the axes, so the corners come 45°, 135°, 225° and 315° along.
            for (int k = 0; k < 4; ++k) {
                float travelled = 45.0f + 90.0f * k;
                // The test is strict because the end point is added after the loop; a sweep ending
                // exactly on a corner would otherwise get it twice. Amount 0.3 sweeps 108°,
                // passing only the corner at 45°.
                if (travelled < sweep) fan.push_back(at(SquareEdge(start + dir * travelled)));
            }
            // At amount 1 this point falls back on the start, which closes the outline after all
            // four corners.
            fan.push_back(at(SquareEdge(start + dir * sweep)));
            mesh.AddFan(fan);
        }
        break;
    }
    }
    context.DrawMesh(*rt, mesh, texture.get());
}

} // namespace engine
