#pragma once
// OnEnableEventHandler: each time its object is shown, raises OnEnableCallback `delay` seconds
// later (scaled time). Each showing schedules its own raise.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace halden {

class OnEnableEventHandler : public engine::Component {
public:
    OnEnableEventHandler() = default;
    OnEnableEventHandler(const OnEnableEventHandler&) = default;
    const char* TypeName() const override { return "OnEnableEventHandler"; }

    engine::Event<> OnEnableCallback;
    float delay = 0;

    void InvokeEvent();

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace halden
