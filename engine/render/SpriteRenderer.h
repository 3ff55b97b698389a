#pragma once
// SpriteRenderer: draws a sprite in the 2D world. The sprite's pivot sits at the object's
// position; its size is the sprite's rect ÷ pixelsPerUnit, times the object's scale, turned with
// its rotation. Drawn by every camera whose culling mask has the object's layer, sorted by
// sortingLayer, then sortingOrder (higher on top), then depth.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Sprite;

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
    const char* TypeName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The world-space corners of the drawn sprite (lower-left, upper-left, upper-right,
    // lower-right, before flipping); false without a sprite.
    bool GetWorldCorners(Vector3 out[4]) const;
};

} // namespace engine
