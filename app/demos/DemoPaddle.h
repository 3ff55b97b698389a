#pragma once
// DemoPaddle: moves a kinematic paddle sideways along the bottom of the physics demonstration.
// While the pointer is held the paddle heads for the pointer; otherwise for the lowest ball.
// It moves by MovePosition in each physics step, so it pushes the balls it meets.

#include "engine/core/Component.h"

#include <string>

namespace halden {

class DemoPaddle : public engine::Component {
public:
    DemoPaddle() = default;
    DemoPaddle(const DemoPaddle&) = default;
    const char* TypeName() const override { return "DemoPaddle"; }

    float speed = 7;        // world units per second
    float halfRange = 1.5f; // how far its centre may go from the middle
    std::string ballTag = "Ball";

protected:
    void FixedUpdate() override;
};

} // namespace halden
