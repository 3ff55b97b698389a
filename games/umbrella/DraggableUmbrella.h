#pragma once
// DraggableUmbrella: lets the student move an umbrella with a finger. A drag carries it with the
// pointer (its trigger area goes with it, so it meets the rain on the way); when the finger
// lifts, the umbrella glides back to where it lay (0.3 s), ready for the next cloud. While it is
// carried it is drawn over the other umbrellas.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace halden {

class DraggableUmbrella : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    static constexpr float kReturnSeconds = 0.3f;

    DraggableUmbrella() = default;
    DraggableUmbrella(const DraggableUmbrella&) = default;
    const char* TypeName() const override { return "DraggableUmbrella"; }

    bool dragging() const { return dragging_; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    engine::Vector2 home_{};
    engine::Vector3 grab_{};  // from the pointer to the umbrella's position, in world units
    bool dragging_ = false;
    int slotIndex_ = -1;
};

} // namespace halden
