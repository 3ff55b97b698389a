#pragma once
// DraggingObj: the layer that carries an item while it is dragged, so that it is drawn above
// everything else of its canvas (put it as the canvas's last child). The one created last is
// the shared Instance(); it reads as none once that object is gone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessaro::DragAndDrop {

class DraggingObj : public engine::Component {
public:
    DraggingObj() = default;
    DraggingObj(const DraggingObj&) = default;
    const char* TypeName() const override { return "DraggingObj"; }

    static DraggingObj* Instance();

protected:
    void Awake() override;
};

} // namespace Tessaro::DragAndDrop
