/*
 * Plays animation steps on a text label, using its rectangle for moves and scaling and its text
 * for fades and colours. OnEnable looks both up and records the origin that RestorePosition later
 * returns to. PlayStep returns false when the part a step needs is absent, so a label without a
 * text can still move.
 */
#include "shell/AnimationTextController.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace halden {

namespace T = engine::Tweens;

bool AnimationTextController::PlayStep(const AnimationAssistant& s) {
    engine::RectTransform* r = rectTransform.Get();
    engine::Text* text = textComponent.Get();
    const float d = s.timeAnimation;
    switch (s.animationType) {
    case TypeAnimation::Move:
        if (!r) return false;
        Finishing(T::DOMove(r, s.targetPosition, d), s);
        return true;
    case TypeAnimation::MoveLocal:
        if (!r) return false;
        Finishing(T::DOLocalMove(r, s.targetPosition, d), s);
        return true;
    case TypeAnimation::Scale:
        if (!r) return false;
        Finishing(T::DOScale(r, s.targetScale, d), s);
        return true;
    case TypeAnimation::FadeOut:
    case TypeAnimation::FadeIn: {
        if (!text) return false;
        const bool out = s.animationType == TypeAnimation::FadeOut;
        // Setting the start opacity first makes each fade cover the full range: a label at 0.4
        // that fades in jumps to 0, then rises to 1.
        text->color.a = out ? 1.0f : 0.0f;
        Finishing(T::DOFade(text, out ? 0.0f : 1.0f, d), s);
        return true;
    }
    case TypeAnimation::ColorChange:
        if (!text) return false;
        Finishing(T::DOBlendableColor(text, s.colorTarget, d), s);
        return true;
    default: return false;
    }
}

void AnimationTextController::RestorePosition() {
    // Only the anchored position goes back; scale, opacity and colour stay as the tweens left
    // them.
    if (auto* r = rectTransform.Get()) r->anchoredPosition = {originPosition.x, originPosition.y};
}

void AnimationTextController::OnEnable() {
    textComponent = GetComponent<engine::Text>();
    rectTransform = GetRectTransform();
    if (auto* r = rectTransform.Get()) {
        originPosition = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
        originScale = r->localScale();
    }
    // Comes after the lookups because PlayStep starts nothing while the references are empty.
    EnableBase();
}

void AnimationTextController::OnDisable() {
    DisableBase();
    if (auto* r = rectTransform.Get()) engine::Tweens::Kill(r);
}

} // namespace halden
