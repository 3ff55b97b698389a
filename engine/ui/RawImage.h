#pragma once
// RawImage: draws a texture (not a sprite) through a texture rectangle, uvRect, in texture
// coordinates (x, y the lower-left corner, 0..1 covering the texture once). A texture whose
// wrapMode is Repeat tiles beyond 0..1, so moving uvRect scrolls the picture; a clamped one
// stretches its edge pixels. Without a texture it draws a plain rectangle of its colour.

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Texture2D;

class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;
    const char* TypeName() const override { return "RawImage"; }

    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize();
    void Draw(UiDrawContext& context) override;
};

} // namespace engine
