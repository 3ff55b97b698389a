#pragma once
// DemoCatcher: the trigger area on top of the demonstration's paddle. A ball that enters it is
// caught: the controller counts it, plays the catch sound and removes the ball.

#include "engine/core/Component.h"

#include <string>
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"

namespace halden {

class PhysicsDemoController;

class DemoCatcher : public engine::Component, public engine::ITriggerHandler2D {
public:
    DemoCatcher() = default;
    DemoCatcher(const DemoCatcher&) = default;
    const char* TypeName() const override { return "DemoCatcher"; }

    engine::Ref<PhysicsDemoController> controller;
    std::string ballTag = "Ball";

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace halden
