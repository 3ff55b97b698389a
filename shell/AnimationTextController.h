#pragma once
// AnimationTextController: the animation component of a text label. Moves act on its rectangle.
//
//   Move         world position of the rectangle → targetPosition
//   MoveLocal    local position → targetPosition
//   Scale        local scale → targetScale
//   FadeOut      opacity set to 1 at once, then → 0
//   FadeIn       opacity set to 0 at once, then → 1
//   ColorChange  blendable colour change towards colorTarget (adds to other colour tweens)
//   any other    nothing is started (the chain stops there)

#include "shell/DoAnimationController.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace halden {

class AnimationTextController : public DoAnimationController {
public:
    AnimationTextController() = default;
    AnimationTextController(const AnimationTextController&) = default;
    const char* TypeName() const override { return "AnimationTextController"; }

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> textComponent;
    std::string textNarrativeBuffer;  // not read

    engine::Text* TextComponent() const { return textComponent.Get(); }
    void RestorePosition() override;

protected:
    bool PlayStep(const AnimationAssistant& step) override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace halden
