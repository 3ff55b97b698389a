#pragma once
// DirectionButton: an on-screen button that is held rather than tapped (the runner's left and
// right): onPress when a finger goes down on it, onRelease when it lifts.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace halden::runner {

class DirectionButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    DirectionButton() = default;
    DirectionButton(const DirectionButton&) = default;
    const char* TypeName() const override { return "DirectionButton"; }

    engine::Event<engine::PointerEventData*> onPress;
    engine::Event<engine::PointerEventData*> onRelease;

    void OnPointerDown(engine::PointerEventData& data) override { onPress.Invoke(&data); }
    void OnPointerUp(engine::PointerEventData& data) override { onRelease.Invoke(&data); }

protected:
    // A button hidden while held lifts with it.
    void OnDisable() override { onRelease.Invoke(nullptr); }
};

} // namespace halden::runner
