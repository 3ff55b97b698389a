#pragma once
// DraggableGroup: puts a set of draggable items back home at once (a "start again" button).
// When it is shown and has no list yet, it lists every Draggable among its children (shown ones,
// in tree order); a list set on the screen is kept as it is.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include "engine/core/Component.h"

#include <vector>

namespace Tessaro::DragAndDrop {

class Draggable;

class DraggableGroup : public engine::Component {
public:
    DraggableGroup() = default;
    DraggableGroup(const DraggableGroup&) = default;
    const char* TypeName() const override { return "DraggableGroup"; }

    engine::Event<> onReset;
    std::vector<engine::Ref<Draggable>> draggables;

    // Every listed item back home, then onReset.
    void ResetDraggables();

protected:
    void OnEnable() override;
};

} // namespace Tessaro::DragAndDrop
