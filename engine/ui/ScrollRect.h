#pragma once
// ScrollRect: a scroll view. Its content (a child of the viewport, usually taller or wider than
// it) is moved by dragging, by the wheel, through its scroll bars or from code.
//
// - horizontal / vertical: the axes it scrolls along.
// - movementType: Unrestricted (no limits), Elastic (the content may be pulled past its ends and
//   springs back in about `elasticity` seconds), Clamped (it stops at its ends).
// - inertia: after a drag the content keeps moving, slowing by decelerationRate per second
//   (the fraction of speed left after one second).
// - normalizedPosition: (0, 0) shows the bottom-left end of the content, (1, 1) the top-right;
//   along an axis where the content is not larger than the view it reads 0 (or 1 when the content
//   sits above or right of the view's start).
// - onValueChanged(normalizedPosition) runs in LateUpdate of every frame in which the content or
//   the view moved or changed size.
//
// Drags that begin on a child that does not take drags itself (a row, a button) go to the scroll
// view: the child gets its pointer-up when the drag begins and is not clicked. The scroll view
// works on unscaled time, so it scrolls while the game is paused.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/OwnedConnection.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;
    const char* TypeName() const override { return "ScrollRect"; }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;  // canvas units per wheel line
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // The viewport's rectangle (or this object's).
    RectTransform* ViewRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    struct Bounds {
        Vector2 min{}, max{};
        Vector2 Size() const { return max - min; }
        Vector2 Center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    void UpdateBoundsConst(Bounds* view, Bounds* content) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    bool scrolling_ = false;
    OwnedConnection horizontalBar_, verticalBar_;
};

} // namespace engine
