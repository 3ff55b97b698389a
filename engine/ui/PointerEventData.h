#pragma once
// The data the event system hands to handlers (see EventHandlers.h).
//
// BaseEventData: what every notice carries (Use() marks it handled).
// RaycastResult: one user-interface element under a screen point.
// PointerEventData: the primary pointer, kept by the event system across frames for one press:
//   position        screen pixels now (origin bottom-left, y up)
//   delta           movement since the last frame
//   pressPosition   where the press began
//   pointerEnter    the element the pointer is over (nearest object with an enter handler or hit)
//   pointerPress    the object that took the press (pointer-down handler, else click handler)
//   rawPointerPress the element hit at the press
//   pointerDrag     the object that takes the drag (nearest drag handler above the press)
//   dragging        a drag has begun (the pointer moved beyond the drag threshold)
//   eligibleForClick the release can still be a click (no drag has begun)
//   clickCount      consecutive quick presses on the same object (1 for a single tap)
// The objects are Refs: a handler may destroy them, and they read as absent afterwards.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

struct RaycastResult {
    Ref<Object> object;
    Ref<Graphic> graphic;
    Vector2 screenPosition{};
    int depth = 0;  // 0 for the top-most hit, 1 for the next, ...
    Object* Get() const { return object.Get(); }
    bool IsValid() const { return object.IsValid(); }
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
public:
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    PointerButton button = PointerButton::Left;
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    // Drag handlers that want to follow the pointer from the first pixel (sliders, scroll bars)
    // clear this in OnInitializePotentialDrag.
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Object> pointerEnter;
    Ref<Object> pointerPress;
    Ref<Object> rawPointerPress;
    Ref<Object> pointerDrag;
    Ref<Object> lastPress;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

} // namespace engine
