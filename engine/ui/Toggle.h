#pragma once
// Toggle: an on/off switch (a check box, a choice of a yes/no block). A tap flips it while it is
// interactable; onValueChanged(isOn) runs on every change, whether by tap or by SetIsOn.
//
// `graphic` (the check mark) is shown while it is on: its tint's alpha fades to 1 or 0 in 0.1 s
// (at once with ToggleTransition::None, and always at once when the toggle is shown).
//
// In a ToggleGroup at most one toggle is on: switching one on switches the others off (each
// notified); a group that does not allow switching off keeps its last toggle on. A toggle joins
// its group while it is enabled and on an active object.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    Toggle() = default;
    Toggle(const Toggle&) = default;
    const char* TypeName() const override { return "Toggle"; }

    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Joins `group` (nullptr: none), leaving the old one.
    void SetGroup(ToggleGroup* group);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeElapsed_ = 0, fadeLength_ = 0;
};

} // namespace engine
