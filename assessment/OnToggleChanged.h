#pragma once
// OnToggleChanged: fires onToggleOn or onToggleOff once per change of the toggle on the same
// object, and once in the first frame for its initial state.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace halden {

class OnToggleChanged : public engine::Component {
public:
    OnToggleChanged() = default;
    OnToggleChanged(const OnToggleChanged&) = default;
    const char* TypeName() const override { return "OnToggleChanged"; }

    engine::Event<> onToggleOn, onToggleOff;
    bool toggleOnTriggered = false;
    bool toggleOffTriggered = false;

protected:
    void Awake() override { t_ = GetComponent<engine::Toggle>(); }
    void Update() override;

private:
    engine::Ref<engine::Toggle> t_;
};

} // namespace halden
