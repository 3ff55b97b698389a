#pragma once
// DragAttendantPlant: a tool of the plant game (with a DraggableImageEventHandler and a 2D
// trigger area on the same object). Dragged, it follows the pointer; let go, it goes back home
// (local position zero). When its trigger area enters the plant it answers the need it stands
// for and goes home.
//
// NOTE: once it touched the plant the tool stays home until that drag ends. Following the
// pointer again would put it back on the plant at the next drag notice, and one drag would
// answer the need over and over.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/ui/PointerEventData.h"
#include "games/plant/TypePlantAction.h"

namespace halden {

class DragAttendantPlant : public engine::Component, public engine::ITriggerHandler2D {
public:
    DragAttendantPlant() = default;
    DragAttendantPlant(const DragAttendantPlant& o) : Component(o), plantAction(o.plantAction), parentBuffer(o.parentBuffer) {}
    const char* TypeName() const override { return "DragAttendantPlant"; }

    TypePlantAction plantAction = TypePlantAction::WaterPlant;
    engine::Ref<engine::Object> parentBuffer;  // authored, not read

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D*) override {}
    void OnTriggerExit2D(engine::Collider2D*) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection dragging_;
    engine::ScopedConnection finished_;
    engine::ScopedConnection started_;
    bool usedThisDrag_ = false;

    void GoHome();
};

} // namespace halden
