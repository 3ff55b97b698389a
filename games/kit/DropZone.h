#pragma once
// DropZone: a place on the screen where the item of the same name belongs. The zone needs a
// graphic that takes hits (the event system finds it under the pointer); `onItemDropped` is
// raised each time a matching item lands on it, after the item was placed there.

#include "engine/core/Event.h"
#include "games/kit/DragNDrop.h"

namespace Tessaro::DragAndDrop {

class DropZone : public DragNDrop {
public:
    DropZone() = default;
    DropZone(const DropZone&) = default;
    const char* TypeName() const override { return "DropZone"; }

    engine::Event<> onItemDropped;
};

} // namespace Tessaro::DragAndDrop
