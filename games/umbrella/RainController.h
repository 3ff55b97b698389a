#pragma once
// RainController: on the rain, whose trigger area reports the umbrellas that enter it. The
// umbrella of the cloud's colour stops the rain (GameControllerUmbrella::CheckCloudIsCorrect);
// any other lets it through, and throughUmbrellaRainEffect shows the rain falling through it
// (hidden again by the right umbrella).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"

namespace engine {
class Object;
}

namespace halden {

class RainController : public engine::Component, public engine::ITriggerHandler2D {
public:
    RainController() = default;
    RainController(const RainController&) = default;
    const char* TypeName() const override { return "RainController"; }

    engine::Ref<engine::Object> throughUmbrellaRainEffect;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace halden
