#pragma once
// AnimationController: the animation component of an element of the 2D world (its transform;
// the sprite renderer, when it has one, only has its tweens stopped when hidden).
//
//   Move              world position → targetPosition
//   MoveLocal         local position → targetPosition
//   Scale             local scale → targetScale
//   Rotate            rotation → targetRotation (the shortest way)
//   MoveLocalScaleAT  companion: local scale; finishing: local position
//   any other type    nothing is started (the chain stops there)

#include "shell/DoAnimationController.h"

namespace engine {
class SpriteRenderer;
}

namespace halden {

class AnimationController : public DoAnimationController {
public:
    AnimationController() = default;
    AnimationController(const AnimationController&) = default;
    const char* TypeName() const override { return "AnimationController"; }

    engine::Ref<engine::SpriteRenderer> _spriteRender;

protected:
    bool PlayStep(const AnimationAssistant& step) override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace halden
