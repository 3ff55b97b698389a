#pragma once
// Fondo: the runner's scrolling background. It moves down by `speed` world units a second (the
// motivation bands set the speed) and goes back to where it started once its y is below -10.5,
// so its two stacked tiles seem to scroll without end.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace halden::runner {

class Fondo : public engine::Component {
public:
    static constexpr float kResetBelow = -10.5f;

    Fondo() = default;
    Fondo(const Fondo&) = default;
    const char* TypeName() const override { return "Fondo"; }

    float speed = 4;
    engine::Vector3 startPosition{};

protected:
    void Start() override;
    void Update() override;
};

} // namespace halden::runner
