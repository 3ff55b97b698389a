/*
 * Plays animation steps on a user-interface image, choosing tweens for its rectangle, its image or
 * both. PlayStep tries the types that need only the rectangle first, then those that also need the
 * image. OnEnable records the references, origin and picture that later steps and RestorePosition
 * rely on. OnDisable stops the tweens on both targets, and LateUpdate redraws the image while its
 * pixel density is being animated.
 */
#include "shell/AnimationUIController.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace halden {

namespace T = engine::Tweens;

bool AnimationUIController::PlayStep(const AnimationAssistant& s) {
    engine::RectTransform* r = rectTransform.Get();
    engine::Image* img = image.Get();
    // Every type needs the rectangle, even those that change only the image.
    if (!r) return false;
    const engine::Vector2 xy{s.targetPosition.x, s.targetPosition.y};
    const float d = s.timeAnimation;
    switch (s.animationType) {
    case TypeAnimation::Move: Finishing(T::DOAnchorPos(r, xy, d), s); return true;
    case TypeAnimation::MoveScaleAT:
        Companion(T::DOMove(r, s.targetPosition, d), s);
        Finishing(T::DOScale(r, s.targetScale, d), s);
        return true;
    case TypeAnimation::Scale:
        // Ease and delay sit on the inner tween, while loops and completion belong to the
        // sequence, so the chain advances after the last loop, and with loops at -1 it stays on
        // this step. SetTarget(r) lets the Kill in OnDisable find the sequence.
        engine::Sequence::Create()
            .Append(T::DOScale(r, s.targetScale, d).SetEase(s.animationCurve).SetDelay(s.delay))
            .SetLoops(s.loops)
            .OnComplete(AdvanceCallback())
            .SetUpdate(TimeMode())
            .SetTarget(r);
        return true;
    case TypeAnimation::Rotate: Finishing(T::DORotate(r, s.targetRotation, d), s); return true;
    case TypeAnimation::MoveLocalScaleAT:
        Companion(T::DOLocalMove(r, s.targetPosition, d), s);
        Finishing(T::DOScale(r, s.targetScale, d), s);
        return true;
    case TypeAnimation::RotateScaleAT:
        Companion(T::DORotate(r, s.targetRotation, d), s);
        Finishing(T::DOScale(r, s.targetScale, d), s);
        return true;
    case TypeAnimation::SizeDelta:
        // A resize also moves the rectangle: with targetPosition left at its default, it ends at
        // anchored position (0, 0).
        Companion(T::DOSizeDelta(r, {s.targetScale.x, s.targetScale.y}, d), s);
        Finishing(T::DOAnchorPos(r, xy, d), s);
        return true;
    default: break;
    }
    if (!img) return false;
    switch (s.animationType) {
    // These fades start from the current opacity, unlike those of the text label: at 0.4, FadeIn
    // covers only 0.4 to 1.
    case TypeAnimation::FadeOut: Finishing(T::DOFade(img, 0, d), s); return true;
    case TypeAnimation::FadeIn: Finishing(T::DOFade(img, 1, d), s); return true;
    case TypeAnimation::FadeInScaleAT:
        Companion(T::DOFade(img, 1, d), s);
        Finishing(T::DOScale(r, s.targetScale, d), s);
        return true;
    case TypeAnimation::FadeOutScaleAT:
        Companion(T::DOFade(img, 0, d), s);
        Finishing(T::DOScale(r, s.targetScale, d), s);
        return true;
    case TypeAnimation::MoveLocalFadeInAT:
        Companion(T::DOFade(img, 1, d), s);
        Finishing(T::DOLocalMove(r, s.targetPosition, d), s);
        return true;
    case TypeAnimation::SwitchSprite:
    case TypeAnimation::ChangeSprite: {
        // The wait is a colour tween to the image's own colour: it changes nothing on screen and
        // always runs on scaled time, whatever useTimeScale says.
        const bool toggle = s.animationType == TypeAnimation::SwitchSprite;
        // The callback keeps its own shared pointer, so the picture stays alive until the wait is
        // over.
        auto shift = s.spriteShift;
        // The delay is folded into the duration: a delay of 0.5 and a time of 0.3 make one tween
        // of 0.8 s.
        T::DOColor(img, img->color, s.delay + d)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::TimeMode::Scaled)
            .OnComplete([self = engine::Ref<AnimationUIController>(this), toggle, shift, advance = AdvanceCallback()] {
                AnimationUIController* c = self.Get();
                if (!c) return;
                if (engine::Image* i = c->image.Get())
                    i->sprite = (!toggle || i->sprite == c->spriteOriginal) ? shift : c->spriteOriginal;
                // Runs even when the image is gone, so the chain does not stall on a picture that
                // can no longer change.
                advance();
            });
        return true;
    }
    case TypeAnimation::ColorChange: Finishing(T::DOColor(img, s.colorTarget, d), s); return true;
    case TypeAnimation::PixelPerUnitMultiplier: {
        engine::Ref<AnimationUIController> self(this);
        // The flag follows the tween's life, set when it plays and cleared when it is killed, and
        // LateUpdate redraws only in between.
        Finishing(T::DOPixelsPerUnitMultiplier(img, s.pixelMultiplier, d), s)
            .OnPlay([self] { if (auto* c = self.Get()) c->redrawEveryFrame_ = true; })
            .OnKill([self] { if (auto* c = self.Get()) c->redrawEveryFrame_ = false; });
        return true;
    }
    case TypeAnimation::FillImage: Finishing(T::DOFillAmount(img, s.pixelMultiplier, d), s); return true;
    default: return false;
    }
}

void AnimationUIController::RestorePosition() {
    if (auto* r = rectTransform.Get()) r->anchoredPosition = {originPosition.x, originPosition.y};
}

void AnimationUIController::OnEnable() {
    rectTransform = GetRectTransform();
    image = GetComponent<engine::Image>();
    if (auto* r = rectTransform.Get()) {
        originPosition = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
        originScale = r->localScale();
    }
    // Read again at each enable: whatever picture shows at that moment becomes the one
    // SwitchSprite returns to.
    spriteOriginal = image ? image->sprite : nullptr;
    EnableBase();
}

void AnimationUIController::OnDisable() {
    DisableBase();
    if (auto* r = rectTransform.Get()) engine::Tweens::Kill(r);
    // This also stops a pending picture change, since its wait is a tween on the image.
    if (auto* i = image.Get()) engine::Tweens::Kill(i);
    redrawEveryFrame_ = false;
}

void AnimationUIController::LateUpdate() {
    if (redrawEveryFrame_)
        if (auto* i = image.Get()) i->SetVerticesDirty();
}

} // namespace halden
