/*
 * Holds the shared layer as a Ref in a function-local static, which each Awake overwrites with its
 * own object.
 */
#include "games/kit/DraggingObj.h"

namespace Tessaro::DragAndDrop {

namespace {
engine::Ref<DraggingObj>& Current() {
    static engine::Ref<DraggingObj> current;
    return current;
}
} // namespace

DraggingObj* DraggingObj::Instance() { return Current().Get(); }

void DraggingObj::Awake() { Current() = engine::Ref<DraggingObj>(this); }

} // namespace Tessaro::DragAndDrop
