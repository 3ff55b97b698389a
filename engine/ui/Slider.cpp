/*
 * Converts between a number in a range, the anchors of the fill and handle, and the pointer's
 * place on the track. Every change of the stored value goes through Set, which clamps it, places
 * the visuals and then notifies. Dragging produces a fraction that SetNormalizedValue maps back to
 * the range. Set also remembers the limits it used, so that Update can notice later edits of the
 * public fields.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse, and std::clamp requires them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    return c;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: 7.5 between 10 and 0 gives -2.5 /
    // -10 = 0.25.
    if (Approximately(minValue, maxValue)) return 0;
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    // Recorded even if the value stays the same; otherwise Update would see a difference on every
    // frame.
    lastMin_ = minValue;
    lastMax_ = maxValue;
    lastWhole_ = wholeNumbers;
    if (next == value_) {
        // An unchanged value can still need a new position: 5 is halfway along 0..10 but a quarter
        // along 0..20.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
}

void Slider::Update() {
    Selectable::Update();
    if (minValue != lastMin_ || maxValue != lastMax_ || wholeNumbers != lastWhole_) Set(value_, true);
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect.Get(); h && h->ParentRect()) return h->ParentRect();
    if (RectTransform* f = fillRect.Get(); f && f->ParentRect()) return f->ParentRect();
    return nullptr;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // The reversed fill grows from the far end: 0.3 spans the anchors 0.7 to 1.
        if (Reversed()) AxisOf(min, axis) = 1 - n;
        else AxisOf(max, axis) = n;
        fill->anchorMin = min;
        fill->anchorMax = max;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Equal anchors pin the handle to one point along the axis, while across it the handle
        // still stretches over the whole parent.
        AxisOf(min, axis) = AxisOf(max, axis) = Reversed() ? 1 - n : n;
        handle->anchorMin = min;
        handle->anchorMax = max;
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    // Cleared first, so that a press on the track is not shifted by the offset of an earlier grab.
    offset_ = {};
    RectTransform* handle = handleRect.Get();
    Vector2 local;
    if (handle && RectContainsScreenPoint(*handle, data.position) && ScreenPointToLocalPointInRectangle(*handle, data.position, &local)) {
        // The handle's pivot sits at the value: keep the point where it was grabbed.
        offset_ = local;
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* clickRect = ClickRect();
    if (!clickRect) return;
    const int axis = Axis();
    Rect r = clickRect->rect();
    float length = AxisOf(r.Size(), axis);
    if (length <= 0) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*clickRect, data.position, &local)) return;
    // Measures from the rectangle's lower corner. On a track 200 long starting at -100, a local 50
    // becomes 150; with a grab offset of 10 the fraction is 140 / 200 = 0.7.
    local -= Vector2{r.x, r.y};
    float t = Clamp01((AxisOf(local, axis) - AxisOf(offset_, axis)) / length);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

} // namespace engine
