#pragma once
// Sprite: a picture to draw — a rectangle of a texture with a pivot, a pixels-per-unit scale, a
// nine-slice border and an asset name.
//
// - rect is in texture pixels (origin bottom-left); pivot is normalised in the rect (0.5, 0.5 is
//   the centre, 0, 0 the lower-left corner).
// - pixelsPerUnit: how many texture pixels make one world unit (a sprite renderer) or, scaled by
//   the image's pixelsPerUnitMultiplier, how big the nine-slice borders of a sliced image are:
//   a border of b pixels is b × 100 / (pixelsPerUnit × multiplier) canvas units.
// - border: left, bottom, right, top in texture pixels.
//
// Vector pictures (SVG assets and emoji) keep their source and are rasterised when first drawn, at
// the size they are drawn; a picture later drawn at other sizes (an animated size, or a second
// place) is rasterised in steps of about ×1.5, cached per size. rect() is the picture's own size;
// texture() is the rasterisation at that size, made only when something asks for it (pixel reads).
//
// Sprites are shared (std::shared_ptr) and immutable once made. Main thread only.

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct SpriteDef {
    // Empty (zero size): the whole texture.
    Rect rect{};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border{};
    std::string name;
};

class Sprite {
public:
    // A picture of `texture`. The defaults give "a picture covering the whole bitmap, pivot at its
    // centre, 100 pixels per unit"; pass {.pivot = {0, 0}} for the pivot at the lower-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const SpriteDef& def = {});
    // A vector picture from SVG bytes (whose own size is `texture`'s size).
    static std::shared_ptr<Sprite> CreateVector(std::shared_ptr<const std::vector<uint8_t>> svg, std::shared_ptr<Texture2D> texture,
                                                const SpriteDef& def = {});
    // A vector picture from SVG bytes whose own size is width × height pixels, not rasterised yet.
    static std::shared_ptr<Sprite> CreateVector(std::shared_ptr<const std::vector<uint8_t>> svg, int width, int height,
                                                const SpriteDef& def = {});
    // A picture that could not be loaded: it has a name and a size of 100 × 100 pixels but no
    // texture, and draws as nothing.
    static std::shared_ptr<Sprite> CreateMissing(std::string name);

    const std::shared_ptr<Texture2D>& texture() const;
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    const std::string& name() const { return name_; }
    bool IsVector() const { return svg_ != nullptr; }
    bool IsMissing() const { return missing_; }

    // The rect in texture coordinates (0..1).
    Rect UvRect() const;
    // The size in world units (rect size ÷ pixelsPerUnit).
    Vector2 WorldSize() const;

    // The texture to draw the sprite with when it covers about `pixelWidth` × `pixelHeight`
    // screen pixels: a vector picture rasterised at the next size step (cached), otherwise
    // texture() (nullptr for a missing picture). A vector raster covers the whole picture, as
    // texture() does.
    std::shared_ptr<Texture2D> TextureForPixelSize(float pixelWidth, float pixelHeight) const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> Rasterise(int longerSide) const;

    mutable std::shared_ptr<Texture2D> texture_;  // a vector picture's: made on first use
    std::shared_ptr<const std::vector<uint8_t>> svg_;
    bool missing_ = true;
    mutable int firstDrawn_ = 0;  // the longer side of a vector picture's first raster
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    std::string name_;
    mutable std::map<int, std::shared_ptr<Texture2D>> rasters_;  // by the longer side in pixels
};

} // namespace engine
