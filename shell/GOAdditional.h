#pragma once
// GOAdditional: raises onEnableCallBack each time its object is shown; ToggleActive() switches
// the object off when its own active flag is on and on when it is off (its parents aside).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace halden {

class GOAdditional : public engine::Component {
public:
    GOAdditional() = default;
    GOAdditional(const GOAdditional&) = default;
    const char* TypeName() const override { return "GOAdditional"; }

    engine::Event<> onEnableCallBack;

    void ToggleActive();

protected:
    void OnEnable() override { onEnableCallBack.Invoke(); }
};

} // namespace halden
