#pragma once
// AutoPause: pauses the app's time when a scene starts.

#include "engine/core/Component.h"

namespace halden {

class AutoPause : public engine::Component {
public:
    AutoPause() = default;
    AutoPause(const AutoPause&) = default;
    const char* TypeName() const override { return "AutoPause"; }
    bool pauseOnAwake = false;

protected:
    void Start() override;
};

} // namespace halden
