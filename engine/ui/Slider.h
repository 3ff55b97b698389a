#pragma once
// Slider: a value between minValue and maxValue chosen by dragging its handle or tapping its
// track. The value is kept in range (and rounded with wholeNumbers); onValueChanged(value) runs
// on every change, by the pointer or by SetValue (SetValueWithoutNotify does not notify).
//
// The fill rectangle spans from the start of its parent to the value (by its anchors), the
// handle sits at the value (its anchors too), along `direction`. The pointer position is read
// in the handle's parent rectangle (else the fill's parent): a press on the handle keeps the
// handle's offset under the pointer, a press elsewhere on the track jumps there. The slider
// follows the pointer from the first pixel (no drag threshold).
//
// Changing minValue, maxValue or wholeNumbers takes effect at the next frame's Update (the value
// is brought into range then, notifying) and at once for value() reads.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider&) = default;
    const char* TypeName() const override { return "Slider"; }

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return ClampValue(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 between minValue and maxValue (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }

    // Places the fill and the handle for the present value.
    void UpdateVisuals();

protected:
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& data);
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    RectTransform* ClickRect() const;

    float value_ = 0;
    Vector2 offset_{};
    float lastMin_ = 0, lastMax_ = 1;
    bool lastWhole_ = false;
};

} // namespace engine
