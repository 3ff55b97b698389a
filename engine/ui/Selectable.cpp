/*
 * Reduces pointer, selection and interactability flags to one state and fades the target graphic's
 * tint to match it. The event handlers record a flag and start a transition at once. Update
 * compares the current state with the one last shown, so it also catches changes that reach no
 * handler, such as a cleared interactable flag. DoStateTransition sets up a fade, and StepFade
 * advances it from Update.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(GetObject()); }

// The order of the tests is the priority: a held widget that becomes non-interactable shows
// Disabled, and a pressed one shows Pressed although the press also selected it.
Selectable::SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetObject());
}

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::Current();
    // Read afresh because OnDisable leaves this flag as it was, while the selection may have moved
    // in the meantime.
    hasSelection_ = es && es->currentSelectedGameObject() == GetObject();
    isPointerDown_ = false;
    DoStateTransition(CurrentState(), true);
}

void Selectable::OnDisable() {
    isPointerDown_ = isPointerInside_ = false;
    // White is neutral in the multiplied tint, so the graphic keeps its own colour while the
    // widget is off.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
    shownOnce_ = false;
}

void Selectable::Update() {
    SelectionState state = CurrentState();
    if (state != shownState_ || !shownOnce_) DoStateTransition(state, !shownOnce_);
    StepFade();
}

Color Selectable::TargetTint(SelectionState state) const {
    Color c;
    switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Recorded before the early return, so that Update does not ask again every frame when there
    // is no graphic to tint.
    shownState_ = state;
    shownOnce_ = true;
    Graphic* g = targetGraphic.Get();
    if (transition != Transition::ColorTint || !g) return;
    fadeTo_ = TargetTint(state);
    if (instant || colors.fadeDuration <= 0) {
        g->SetTint(fadeTo_);
        // Zero means no fade is running; this also cancels an earlier fade that StepFade would
        // otherwise continue.
        fadeLength_ = 0;
        return;
    }
    // Starting from the present tint lets an interrupted fade turn without a jump.
    fadeFrom_ = g->Tint();
    fadeElapsed_ = 0;
    fadeLength_ = colors.fadeDuration;
}

void Selectable::StepFade() {
    Graphic* g = targetGraphic.Get();
    if (!g || fadeLength_ <= 0) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = Clamp01(fadeElapsed_ / fadeLength_);
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1) fadeLength_ = 0;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable: the state stays Disabled, but becomes Pressed if the
    // widget is enabled while still held.
    isPointerDown_ = true;
    DoStateTransition(CurrentState(), false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    isPointerDown_ = false;
    DoStateTransition(CurrentState(), false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    DoStateTransition(CurrentState(), false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    DoStateTransition(CurrentState(), false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    DoStateTransition(CurrentState(), false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    DoStateTransition(CurrentState(), false);
}

} // namespace engine
