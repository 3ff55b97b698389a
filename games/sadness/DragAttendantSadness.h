#pragma once
// DragAttendantSadness: a sad moment's card (with a DraggableImageEventHandler and a 2D trigger
// area). The bodies its trigger area touches are kept in order of entry; any body counts.
//
//   drag start   back to full size (0.4 s, InElastic) when it was shrunk; moved under the canvas
//   each move    at the pointer (z = 0)
//   drag end     touching exactly one body: into it, shrinking to 0.6 (0.4 s, InElastic);
//                none, or two and more: back to its home container, whose layout places it
//
// The home container is the parent the card had when it was last shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace halden {

class DragAttendantSadness : public engine::Component, public engine::ITriggerHandler2D {
public:
    DragAttendantSadness() = default;
    DragAttendantSadness(const DragAttendantSadness& o) : Component(o), canvasParent(o.canvasParent) {}
    const char* TypeName() const override { return "DragAttendantSadness"; }

    engine::Ref<engine::Object> parentBuffer;
    engine::Ref<engine::Object> canvasParent;
    std::vector<engine::Ref<engine::Object>> drawersCatched;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnection started_;
    engine::ScopedConnection dragging_;
    engine::ScopedConnection finished_;

    void UnparentObject();
    void UpdateMovement(engine::PointerEventData& data);
    void RealeaseObject();
    void PutInDrawer(engine::Object* drawer);
};

} // namespace halden
