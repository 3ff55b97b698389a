#pragma once
// Button: raises onClick when it is tapped (pressed and released on it without a drag) while it
// is interactable, or when code calls Press().

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;
    const char* TypeName() const override { return "Button"; }

    Event<> onClick;

    // Clicks the button from code: onClick runs when it is active and interactable.
    void Press();

protected:
    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
