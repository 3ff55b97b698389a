#pragma once
// AnimationUIController: the animation component of a user-interface image. Moves act on its
// rectangle, fades, colours, pictures, fill and pixel density on its image.
//
//   Move                    anchored position → targetPosition (x, y)
//   MoveScaleAT             companion: world position; finishing: local scale
//   Scale                   local scale, inside a sequence that carries loops, completion, time
//   FadeOut / FadeIn        opacity → 0 / 1
//   FadeInScaleAT           companion: opacity → 1; finishing: local scale
//   FadeOutScaleAT          companion: opacity → 0; finishing: local scale
//   SwitchSprite            waits delay + timeAnimation (scaled time, always), then shows
//                           spriteShift when the original picture shows, the original otherwise
//   ChangeSprite            the same wait, then spriteShift
//   ColorChange             colour → colorTarget
//   Rotate                  rotation → targetRotation (the shortest way)
//   MoveLocalScaleAT        companion: local position; finishing: local scale
//   RotateScaleAT           companion: rotation; finishing: local scale
//   MoveLocalFadeInAT       companion: opacity → 1; finishing: local position
//   SizeDelta               companion: size → targetScale (x, y); finishing: anchored position
//   PixelPerUnitMultiplier  pixel density → pixelMultiplier (redrawn every frame meanwhile)
//   FillImage               fill fraction → pixelMultiplier
//   the other types         nothing is started (the chain stops there)
// Without an image, the types that need it start nothing.

#include "shell/DoAnimationController.h"

#include <memory>

namespace engine {
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace halden {

class AnimationUIController : public DoAnimationController {
public:
    AnimationUIController() = default;
    AnimationUIController(const AnimationUIController&) = default;
    const char* TypeName() const override { return "AnimationUIController"; }

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> image;
    // The picture the image showed when the component was enabled.
    std::shared_ptr<engine::Sprite> spriteOriginal;

    void RestorePosition() override;

protected:
    bool PlayStep(const AnimationAssistant& step) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool redrawEveryFrame_ = false;
};

} // namespace halden
