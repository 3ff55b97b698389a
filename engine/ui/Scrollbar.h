#pragma once
// Scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1) along its track, the
// handle's parent. Dragging the handle moves the value; holding the pointer on the track pages
// towards it by one handle size per frame. numberOfSteps above 1 snaps the value to that many
// steps. onValueChanged(value) runs on every change. A scroll view drives its scroll bars and
// follows them.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;
    const char* TypeName() const override { return "Scrollbar"; }

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void UpdateVisuals();

protected:
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& data);
    void PageTowards(Vector2 screenPoint);
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    RectTransform* Container() const;

    float value_ = 0;
    float size_ = 0.2f;
    Vector2 offset_{};
    bool pagingOnTrack_ = false;
    bool draggingHandle_ = false;
};

} // namespace engine
