#pragma once
// CollisionDetector: the solid-contact twin of TriggerDetector. It reports the bodies that touch
// its object's collider (two colliders that are not triggers, one of them on a dynamic body):
// contact start, every physics step while it lasts and contact end, for bodies whose layer is
// in `detectionLayer`. Each event carries the contact as seen from this object (valid during the
// call only).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/ICollisionHandler2D.h"

namespace halden {

class CollisionDetector : public engine::Component, public engine::ICollisionHandler2D {
public:
    CollisionDetector() = default;
    CollisionDetector(const CollisionDetector&) = default;
    const char* TypeName() const override { return "CollisionDetector"; }

    int detectionLayer = -1;  // every layer
    engine::Event<const engine::Collision2D&> OnCollisionEntered;
    engine::Event<const engine::Collision2D&> OnCollisionStayed;
    engine::Event<const engine::Collision2D&> OnCollisionExited;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    void Report(const engine::Event<const engine::Collision2D&>& event, const engine::Collision2D& collision) const;
};

} // namespace halden
