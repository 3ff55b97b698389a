/*
 * Compares the child count with the last one each frame and, on any change, reports whether it now
 * exceeds targetChildren.
 */
#include "shell/DropdownChildrenListener.h"

#include "engine/core/Object.h"

namespace halden {

void DropdownChildrenListener::Awake() { bufferChildCount = GetObject()->ChildCount(); }

void DropdownChildrenListener::Update() {
    const int count = GetObject()->ChildCount();
    if (count == bufferChildCount) return;
    onChildIncresed.Invoke(targetChildren < count);
    bufferChildCount = count;
}

} // namespace halden
