#pragma once
// RainFall: the drops of a rain area fall. Every child of this element is a drop that moves down
// by `speed` reference units a second and starts again at the top once it leaves the bottom, so
// the rain falls for as long as it is shown.

#include "engine/core/Component.h"

namespace halden {

class RainFall : public engine::Component {
public:
    RainFall() = default;
    RainFall(const RainFall&) = default;
    const char* TypeName() const override { return "RainFall"; }

    float speed = 900;

protected:
    void Update() override;
};

} // namespace halden
