#pragma once
// Selectable: the base of the interactive widgets (Button, Toggle, Slider, Scrollbar, InputField,
// Dropdown). It knows whether it is interactable and tints its target graphic by state:
//
//   state        when
//   Disabled     not interactable (its own flag, or a CanvasGroup above it)
//   Pressed      the pointer went down on it and has not been released
//   Selected     it is the event system's selected object (a focused text field, the last
//                pressed button)
//   Highlighted  the pointer is over it (mouse)
//   Normal       otherwise
//
// The tint fades to the state's colour in colors.fadeDuration (0.1 s) of real time; it is set at
// once when the widget is shown. The tint multiplies the graphic's own colour (Graphic::SetTint),
// so code may colour the graphic freely.
//
// Subclasses override the protected pointer handlers and call the base first; users listen to
// the subclasses' public events (onClick, onValueChanged).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // As normal: on a touch screen a button stays selected after its tap, and should not look
    // pressed for it. Text fields show their focus by their caret.
    Color selectedColor = Color::White();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // Makes this the selected object of the event system.
    void Select();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    // The tint goes to the state's colour (at once with `instant`).
    void DoStateTransition(SelectionState state, bool instant);
    bool IsPressed() const { return isPointerDown_; }
    bool IsHighlighted() const { return isPointerInside_; }

private:
    Color TargetTint(SelectionState state) const;
    void StepFade();

    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
    bool hasSelection_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    bool shownOnce_ = false;
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    float fadeElapsed_ = 0, fadeLength_ = 0;
};

} // namespace engine
