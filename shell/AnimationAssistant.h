#pragma once
// AnimationAssistant: one step of an animation component's list, a plain record authored with
// the scene. Which fields a step reads depends on its type (see the components).

#include "shell/TypeAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <memory>

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace halden {

struct AnimationAssistant {
    TypeAnimation animationType = TypeAnimation::Move;
    engine::Vector3 targetPosition{};
    // End scale; for SizeDelta its x and y are the end width and height.
    engine::Vector3 targetScale{};
    engine::Vector3 targetRotation{};  // Euler angles, degrees
    float timeAnimation = 0.3f;
    float delay = 0;
    float coldTime = 0;                // authored, not read
    engine::Ease animationCurve = engine::kDefaultEase;
    // On step 0: play when the element is enabled; on later steps: start by itself when the
    // step before it completes.
    bool playOnAwake = false;
    engine::Ref<engine::Transform> worldPoint;  // authored, not read
    engine::Color colorTarget{0, 0, 0, 0};
    bool display = false;              // authoring fold-out flag
    // Handed to the tween: 0 and 1 play once, -1 repeats without end.
    int loops = 0;
    std::shared_ptr<engine::Sprite> spriteShift;
    // End value of PixelPerUnitMultiplier, and end fill fraction of FillImage.
    float pixelMultiplier = 0;

    void DisplayAnimationAux() { display = !display; }
};

} // namespace halden
