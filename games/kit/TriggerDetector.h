#pragma once
// TriggerDetector: tells others about the bodies that enter, stay in and leave the trigger area
// of its object (a 2D collider with isTrigger). Only bodies whose layer is in `detectionLayer`
// are reported; each event carries the other body's object and is raised during the physics
// step (entered once, stayed on every later step of the overlap, exited once).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/ITriggerHandler2D.h"

namespace engine {
class Object;
}

namespace halden {

class TriggerDetector : public engine::Component, public engine::ITriggerHandler2D {
public:
    TriggerDetector() = default;
    TriggerDetector(const TriggerDetector&) = default;
    const char* TypeName() const override { return "TriggerDetector"; }

    int detectionLayer = -1;  // every layer
    engine::Event<engine::Object*> OnTriggerEntered;
    engine::Event<engine::Object*> OnTriggerStayed;
    engine::Event<engine::Object*> OnTriggerExited;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void Report(const engine::Event<engine::Object*>& event, engine::Collider2D* other) const;
};

} // namespace halden
