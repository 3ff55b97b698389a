#pragma once
// DropdownChildrenListener: watches its object's number of children (a drop-down list builds its
// items as children). When created it records the count; every frame a different count raises
// onChildIncresed(targetChildren < count) and is recorded.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace halden {

class DropdownChildrenListener : public engine::Component {
public:
    DropdownChildrenListener() = default;
    DropdownChildrenListener(const DropdownChildrenListener&) = default;
    const char* TypeName() const override { return "DropdownChildrenListener"; }

    bool onCheck = false;  // authored, not read
    engine::Event<bool> onChildIncresed;
    int targetChildren = 3;
    int bufferChildCount = 0;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace halden
