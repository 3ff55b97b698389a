/*
 * Keeps a switch's flag, its group membership and the alpha of its mark in step. Taps and both
 * public setters end in Set, which writes the flag, lets an active group overrule it or switch the
 * others off, sets up the fade and notifies last. PlayEffect only prepares a fade; Update advances
 * it until fadeLength_ is 0 again.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    // Passes false so that settling which toggle is on at start runs no listeners.
    if (ToggleGroup* g = group_.Get(); g && isOn_) g->NotifyToggleOn(this, false);
    PlayEffect(true);
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    // Written before the group is asked, because AnyTogglesOn reads this flag too. Turning off the
    // only toggle on finds none on, so the flag returns to true, equals `before`, and no listener
    // runs.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // The last toggle on of a group that does not allow switching off stays on.
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None || !IsActiveAndEnabled());
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.Get();
    if (!g) return;
    fadeTo_ = isOn_ ? 1.0f : 0.0f;
    if (instant) {
        Color t = g->Tint();
        t.a = fadeTo_;
        g->SetTint(t);
        fadeLength_ = 0;
        return;
    }
    // Starting from the current alpha avoids a jump when a fade is reversed midway: switched off
    // at 0.4, it runs from 0.4 to 0.
    fadeFrom_ = g->Tint().a;
    fadeElapsed_ = 0;
    fadeLength_ = 0.1f;
}

void Toggle::Update() {
    Selectable::Update();
    Graphic* g = graphic.Get();
    if (!g || fadeLength_ <= 0) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = Clamp01(fadeElapsed_ / fadeLength_);
    Color tint = g->Tint();
    tint.a = Lerp(fadeFrom_, fadeTo_, t);
    g->SetTint(tint);
    if (t >= 1) fadeLength_ = 0;
}

} // namespace engine
