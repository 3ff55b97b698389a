/*
 * Turns a value and a handle size into the handle's anchors, and pointer input back into a value.
 * A press off the handle starts paging, which Update repeats while the pointer is held; a drag
 * moves the handle directly and ends paging. Both go through SetValue, and Set redraws the handle
 * and notifies listeners when the visible value changes.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

float Scrollbar::value() const {
    float v = Clamp01(value_);
    // Snaps to evenly spaced stops, both ends included: with 5 steps, 0.6 becomes round(2.4) / 4 =
    // 0.5.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    // Comparing the snapped values keeps listeners quiet while the raw value moves within one
    // step.
    float before = value();
    value_ = v;
    float now = value();
    UpdateVisuals();
    if (notify && now != before) onValueChanged.Invoke(now);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

RectTransform* Scrollbar::Container() const {
    RectTransform* h = handleRect.Get();
    return h ? h->ParentRect() : nullptr;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    Vector2 min{0, 0}, max{1, 1};
    // The handle travels over the part of the track it does not fill. Value 0.25 with size 0.2
    // gives a movement of 0.2 and anchors 0.2..0.4, or 0.6..0.8 when reversed.
    float movement = value() * (1 - size_);
    if (Reversed()) {
        AxisOf(min, axis) = 1 - movement - size_;
        AxisOf(max, axis) = 1 - movement;
    } else {
        AxisOf(min, axis) = movement;
        AxisOf(max, axis) = movement + size_;
    }
    handle->anchorMin = min;
    handle->anchorMax = max;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    RectTransform* handle = handleRect.Get();
    pagingOnTrack_ = !(handle && RectContainsScreenPoint(*handle, data.position));
    if (pagingOnTrack_) PageTowards(data.position);
}

void Scrollbar::OnPointerUp(PointerEventData& data) {
    pagingOnTrack_ = false;
    draggingHandle_ = false;
    Selectable::OnPointerUp(data);
}

void Scrollbar::Update() {
    Selectable::Update();
    if (pagingOnTrack_ && IsPressed() && Input::GetPointer()) PageTowards(Input::pointerPosition());
}

void Scrollbar::PageTowards(Vector2 screenPoint) {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // Paging ends once the handle has arrived under the pointer; otherwise it would step back and
    // forth around it.
    if (RectContainsScreenPoint(*handle, screenPoint)) {
        pagingOnTrack_ = false;
        return;
    }
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*handle, screenPoint, &local)) return;
    // Relative to the handle's centre: which side of the handle the pointer is on.
    Vector2 centre = handle->rect().Center();
    float side = AxisOf(local, Axis()) - AxisOf(centre, Axis());
    // One page changes the value by the handle's size. A reversed bar grows the other way, so the
    // sign flips.
    float step = side < 0 ? -size_ : size_;
    if (Reversed()) step = -step;
    SetValue(Clamp01(value() + step));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    pagingOnTrack_ = false;
    RectTransform* container = Container();
    RectTransform* handle = handleRect.Get();
    if (!container || !handle) return;
    offset_ = {};
    Vector2 local;
    // Remembers where on the handle it was grabbed, using the press position because the pointer
    // has moved since. A press off the handle leaves zero, so the handle centres on the pointer.
    if (RectContainsScreenPoint(*handle, data.pressPosition) && ScreenPointToLocalPointInRectangle(*handle, data.pressPosition, &local))
        offset_ = local - handle->rect().Center();
    draggingHandle_ = true;
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable() || !draggingHandle_) return;
    UpdateDrag(data);
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
    RectTransform* container = Container();
    RectTransform* handle = handleRect.Get();
    if (!container || !handle) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*container, data.position, &local)) return;
    Rect cr = container->rect();
    const int axis = Axis();
    float handleLength = AxisOf(cr.Size(), axis) * size_;
    // Where the handle's lower corner goes, measured from the track's lower corner.
    float corner = AxisOf(local, axis) - AxisOf(offset_, axis) - AxisOf(Vector2{cr.x, cr.y}, axis) - handleLength / 2;
    // On a track of 200 with size 0.25 the handle is 50 long and has 150 to travel. A pointer at
    // 100 with no grab offset puts the corner at 75, so t is 0.5.
    float remaining = AxisOf(cr.Size(), axis) * (1 - size_);
    // A handle that fills its track has nowhere to go, and the division below needs a positive
    // length.
    if (remaining <= 0) return;
    float t = Clamp01(corner / remaining);
    SetValue(Reversed() ? 1 - t : t);
}

} // namespace engine
