#pragma once
// EventSystem: routes the primary pointer to the user interface. It is an engine service that
// runs in the input phase, after the input system has sampled the frame's input.
//
// Hit test (RaycastAll): canvases from the top down (sortingOrder descending; for equal orders the
// one later in the tree first), and inside a canvas the elements in reverse draw order (the last
// drawn first). An element is hit when its Graphic is enabled on an active object, has
// raycastTarget set, contains the point (Graphic::Raycast: rectangle and RaycastFilters), no
// CanvasGroup above it lets hits pass, and no ClippingArea among its parents hides the point.
//
// A frame of the pointer (see EventHandlers.h for the notices):
//   frame of the press    enter/exit for the element under the pointer; selection moves away
//                         from the selected object unless the press is on it; initialize-potential-
//                         drag on the drag handler, pointer-down (bubbling)
//   frames while held     enter/exit as the pointer moves; begin-drag once it has moved more than
//                         the drag threshold from the press (at once for handlers that clear
//                         useDragThreshold), then drag on every frame it moves
//   frame of the release  pointer-up on the pressed object; click when the pointer is still over
//                         the pressed object's click handler and has never moved beyond the drag
//                         threshold (whether or not anything took a drag); drop on the element
//                         under the pointer and end-drag, when dragging
//   any frame             the wheel's scroll to the element under the pointer; update-selected
//                         to the selected object; world pointer targets on press and release
//
// The drag threshold is 10 units of the 1080-pixel-wide reference screen (scaled to the screen's
// width in pixels), so that a finger's wobble during a tap is not a drag.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {

class Object;
class WorldPointerTarget;

class EventSystem final : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running engine, or nullptr.
    static EventSystem* Current();

    int Order() const override { return -50; }  // after the input system
    void OnInput() override;
    void OnSceneUnloading() override;

    // In reference units (see above).
    float pixelDragThreshold = 10;
    float DragThresholdInPixels() const;

    // Every element under the screen point, top-most first (a fresh list each call).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the pointer is over an element that takes hits (any raycast target, including the
    // images of buttons and the background of panels).
    bool IsPointerOverUI() const;

    // The primary pointer's data (valid between presses too: position, pointerEnter).
    const PointerEventData& PointerData() const { return pointer_; }
    // The object being dragged now, or nullptr.
    Object* DraggedObject() const;

    // Selection: the focused text field, the last pressed selectable.
    Object* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (OnDeselect), then selects the new one (OnSelect). Re-entrant calls
    // from those handlers are ignored.
    void SetSelectedGameObject(Object* object);

    // Registered targets are not owned; one that is destroyed leaves by itself.
    void AddWorldPointerTarget(WorldPointerTarget* target);
    void RemoveWorldPointerTarget(WorldPointerTarget* target);
    size_t WorldPointerTargetCount() const { return worldTargets_.size(); }

private:
    void ProcessPress(Object* over);
    void ProcessDrag();
    void ProcessRelease(Object* over);
    void HandleEnterAndExit(Object* newEnter);

    PointerEventData pointer_;
    Ref<Object> selected_;
    bool selectionGuard_ = false;
    bool overUI_ = false;
    std::vector<WorldPointerTarget*> worldTargets_;
    EventSystem* previous_ = nullptr;
};

} // namespace engine
