#pragma once
// The notices of the event system, as small interfaces that components implement (a component
// can implement any number of them). The event system calls them on the main thread during the
// frame's input phase, on components that are enabled and on active objects.
//
// Routing: a notice goes to the nearest object, starting at the element under the pointer and
// walking up its parents, that has a component implementing the handler ("bubbling"); every
// such component on that object receives it. Enter and exit go to each object of the entered or
// left chain.
//
// Order for one press:
//   down        OnInitializePotentialDrag (drag handler), OnPointerDown
//   moving      OnBeginDrag once the pointer has moved beyond the drag threshold, then OnDrag on
//               every frame it moves. When the drag handler is not the pressed object, the pressed
//               object gets its OnPointerUp at the start of the drag.
//   release     OnPointerUp, OnPointerClick (only without a drag and on the pressed object),
//               OnDrop (the element under the pointer, when dragging), OnEndDrag (when dragging)

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    // data.pointerDrag is the object being dropped.
    virtual void OnDrop(PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Selection: one object at a time is selected (a focused text field, the last pressed button).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};

// Called every frame's input phase on the selected object (a text field reads the keys here).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
};

} // namespace engine
