#pragma once
// Image: draws a sprite (or, without one, a plain rectangle of its colour) in its rectangle.
//
// Types:
// - Simple: the sprite stretched over the rectangle; with preserveAspect it is fitted inside
//   the rectangle with the sprite's aspect ratio, the pivot staying where it is.
// - Sliced: nine-patch with the sprite's border; a border of b sprite pixels is
//   b × 100 / (sprite pixelsPerUnit × pixelsPerUnitMultiplier) canvas units (shrunk to fit a
//   rectangle smaller than the borders); fillCenter false leaves the middle out.
// - Tiled: the sprite repeated at its own size (pixelsPerUnit and the multiplier apply too).
// - Filled: a part of the simple image, fillAmount (0..1, kept in range) of it: Horizontal from
//   the left or the right, Vertical from the bottom or the top, Radial360 sweeping round the
//   centre from the fill origin (bottom, right, top or left), clockwise or not.
//
// Without a sprite (nullptr) the image is a plain rectangle of its colour (panels, bars). A
// picture that could not be loaded is a "missing" sprite (Sprite::IsMissing) and draws nothing.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills use Left/Right, vertical ones Bottom/Top (others count as Left/Bottom);
    // a radial fill starts at any of the four.
    enum class FillOrigin { Bottom, Right, Top, Left };

    Image() = default;
    Image(const Image&) = default;
    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The sprite's asset name ("" without a sprite).
    std::string spriteName() const;
    // Sizes the rectangle to the sprite's own size: its pixels × 100 ÷ its pixelsPerUnit.
    void SetNativeSize();

    // ILayoutElement: the sprite's own size in canvas units (its borders for sliced and tiled
    // images), 0 without a sprite.
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return PreferredSize().x; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return PreferredSize().y; }
    float FlexibleHeight() const override { return -1; }
    void AddLayoutInputs(LayoutInputs& inputs) const override;

    // The rectangle actually covered by the simple or filled picture in local coordinates
    // (the rectangle itself unless preserveAspect narrows it).
    Rect DrawnRect() const;

    void Draw(UiDrawContext& context) override;

private:
    Vector2 PreferredSize() const;
    float fillAmount_ = 1;
};

} // namespace engine
