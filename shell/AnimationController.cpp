/*
 * Plays animation steps on the element's own transform. PlayStep turns one step into tweens and
 * returns whether it started any, which decides if the chain can go on. Enabling records the
 * starting position and scale, and disabling stops the tweens, with those aimed at the sprite
 * renderer killed separately.
 */
#include "shell/AnimationController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace halden {

using engine::Tweens::DOLocalMove;
using engine::Tweens::DOMove;
using engine::Tweens::DORotate;
using engine::Tweens::DOScale;

bool AnimationController::PlayStep(const AnimationAssistant& s) {
    engine::Transform* t = GetTransform();
    switch (s.animationType) {
    case TypeAnimation::Move: Finishing(DOMove(t, s.targetPosition, s.timeAnimation), s); return true;
    case TypeAnimation::MoveLocal: Finishing(DOLocalMove(t, s.targetPosition, s.timeAnimation), s); return true;
    case TypeAnimation::Scale: Finishing(DOScale(t, s.targetScale, s.timeAnimation), s); return true;
    case TypeAnimation::Rotate: Finishing(DORotate(t, s.targetRotation, s.timeAnimation), s); return true;
    case TypeAnimation::MoveLocalScaleAT:
        // Both tweens last timeAnimation, but only the position tween is passed to Finishing, so
        // the step has a single end.
        Companion(DOScale(t, s.targetScale, s.timeAnimation), s);
        Finishing(DOLocalMove(t, s.targetPosition, s.timeAnimation), s);
        return true;
    default: return false;
    }
}

void AnimationController::OnEnable() {
    EnableBase();
    // The position is recorded in world space, the scale in local space.
    originPosition = GetTransform()->position();
    originScale = GetTransform()->localScale();
    _spriteRender = GetComponent<engine::SpriteRenderer>();
}

void AnimationController::OnDisable() {
    DisableBase();
    if (auto* r = _spriteRender.Get()) engine::Tweens::Kill(r);
}

} // namespace halden
