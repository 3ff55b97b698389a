#pragma once
// StateSetter: EnableOnHierarchy() activates its own element when stateEnable is set and
// deactivates it otherwise (bound to buttons in the screens).

#include "engine/core/Component.h"

namespace halden {

class StateSetter : public engine::Component {
public:
    StateSetter() = default;
    StateSetter(const StateSetter&) = default;
    const char* TypeName() const override { return "StateSetter"; }

    bool stateEnable = false;

    void EnableOnHierarchy();
};

} // namespace halden
