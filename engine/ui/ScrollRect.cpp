/*
 * Moves a content rectangle inside a view and keeps two scroll bars in step with it. Drag and
 * wheel handlers work out a wanted anchored position, CalculateOffset measures how far that would
 * leave the content past its ends, and SetContentAnchoredPosition applies it. LateUpdate then adds
 * spring, inertia or clamping, refreshes the bars and raises onValueChanged if something changed
 * since the last recorded state. CalculateOffset relies on the cached bounds, so UpdateBounds has
 * to run before it and again after the content moves.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretching` past its end is shown to move: less and less the
// further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the pull and stays below the view size: a pull of 100 in a view
    // of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target, from either side. The value then lands
    // exactly on it and the velocity becomes 0. The division needs deltaTime above 0, which
    // LateUpdate checks before calling.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}
} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRectTransform();
}

// Moving a bar scrolls the content through these connections. Clearing hasPrev_ makes the next
// LateUpdate refresh the bars without raising onValueChanged.
void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.Get())
        horizontalBar_ = h->onValueChanged.Connect([this](float v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.Get())
        verticalBar_ = v->onValueChanged.Connect([this](float value) { SetVerticalNormalizedPosition(value); });
    hasPrev_ = false;
}

// Drops the drag and the remaining speed, so the content does not glide on when the view is
// enabled again.
void ScrollRect::OnDisable() {
    horizontalBar_.Disconnect();
    verticalBar_.Disconnect();
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Writes to the caller's bounds and leaves the cached ones alone, which lets the const position
// getters measure the current layout. Without content, the content bounds come out empty.
void ScrollRect::UpdateBoundsConst(Bounds* view, Bounds* contentOut) const {
    RectTransform* viewRect = ViewRect();
    Rect vr = viewRect->rect();
    *view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    RectTransform* c = content.Get();
    if (!c) {
        *contentOut = {};
        return;
    }
    // The content's corners in the view's coordinates.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = viewRect->WorldToLocalMatrix();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint(w);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    Vector2 size = max - min, centre = (min + max) * 0.5f;
    Vector2 excess = view->Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisOf(excess, axis) > 0) {
            // With a view of 0..100 and content at 60..100 whose pivot is 1, the excess is 60 and
            // the centre moves from 80 to 50. The widened bounds are 0..100, so content resting at
            // its pivot's side needs no correction.
            AxisOf(centre, axis) -= AxisOf(excess, axis) * (AxisOf(c->pivot, axis) - 0.5f);
            AxisOf(size, axis) = AxisOf(view->Size(), axis);
        }
    }
    *contentOut = {centre - size * 0.5f, centre + size * 0.5f};
}

void ScrollRect::UpdateBounds() { UpdateBoundsConst(&viewBounds_, &contentBounds_); }

// Returns the correction to add after moving the content by `delta` so that it covers the view
// again, or zero on an axis that needs none. For a view of 0..100 and content that would land at
// -150..50, the far edge is 50 short and the offset is 50. Gaps within 0.001 are ignored as
// rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // An axis that does not scroll keeps its present position, whatever the caller computed for
    // it.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        UpdateBounds();
    }
}

// ---- pointer ----

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // Pressing stops content that is still gliding, even if no drag follows.
    if (data.button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // The pointer and content positions at the start are both kept, since OnDrag computes from
    // them and not from the previous frame. If the point cannot be converted, dragging_ stays
    // false and OnDrag does nothing.
    if (!ScreenPointToLocalPointInRectangle(*ViewRect(), data.position, &pointerStartLocalCursor_)) return;
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*ViewRect(), data.position, &local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the offset is asked for the step from
    // there to the wanted position.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    // The offset has just put the content back at its end. Elastic movement gives part of the pull
    // back: 100 past the end of a view of 100 shows as about 35.5.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity is left as it is, so LateUpdate can carry the content on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // A wheel turned away from the user shows what is above: the content moves down.
    delta.y *= -1;
    // A view with a single scrolling axis takes whichever wheel direction is stronger, so a
    // sideways wheel also moves a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

// ---- the frame ----

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    // How far the content is out of place before this frame's movement; zero means it is within
    // its ends.
    Vector2 offset = CalculateOffset({});
    // Guards the divisions by dt here and in SmoothDamp.
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                    float speed = AxisOf(velocity_, axis);
                    // The wheel softens the spring for this frame: an elasticity of 0.1 becomes
                    // 0.3, so scrolling past an end is not pulled back at once.
                    float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                    AxisOf(position, axis) =
                        SmoothDamp(AxisOf(c->anchoredPosition, axis), AxisOf(c->anchoredPosition, axis) + AxisOf(offset, axis), speed, smoothTime, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    AxisOf(velocity_, axis) = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135 a speed of 1000 falls to 135 after one second, in one step or in
                    // sixty. Speeds below 1 are cut to 0 so the motion ends.
                    AxisOf(velocity_, axis) *= std::pow(decelerationRate, dt);
                    if (std::fabs(AxisOf(velocity_, axis)) < 1) AxisOf(velocity_, axis) = 0;
                    AxisOf(position, axis) += AxisOf(velocity_, axis) * dt;
                } else {
                    AxisOf(velocity_, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - c->anchoredPosition);
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // Follows the content's measured speed during a drag, blended to smooth out jumps:
            // with dt 0.02 a fifth of the new speed is taken. Holding still before letting go
            // therefore fades the throw.
            Vector2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
        }
    }
    // The prev fields must be updated last, because this test and the drag speed above compare
    // against them.
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition != prevPosition_) {
        UpdateScrollbars(offset);
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        float cs = contentBounds_.Size().x;
        // Pulling past an end shortens the handle: a view of 100 over content of 400 gives 0.25,
        // and 0.2 while the offset is 20.
        h->SetSize(cs > 0 ? Clamp01((viewBounds_.Size().x - std::fabs(offset.x)) / cs) : 1);
        // Setting the value without notice keeps the bar's listener from calling back into
        // SetNormalizedPosition, which could stop the motion.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        float cs = contentBounds_.Size().y;
        v->SetSize(cs > 0 ? Clamp01((viewBounds_.Size().y - std::fabs(offset.y)) / cs) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

// ---- normalized position ----

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view, c;
    UpdateBoundsConst(&view, &c);
    // Nothing is hidden along this axis, so the division below would be by zero or by a negative
    // length.
    if (c.Size().x <= view.Size().x || Approximately(c.Size().x, view.Size().x)) return view.min.x > c.min.x ? 1.0f : 0.0f;
    return (view.min.x - c.min.x) / (c.Size().x - view.Size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view, c;
    UpdateBoundsConst(&view, &c);
    if (c.Size().y <= view.Size().y || Approximately(c.Size().y, view.Size().y)) return view.min.y > c.min.y ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -300 to 100 this is 300 / 300 = 1, the top.
    // Content pulled past its ends reads below 0 or above 1.
    return (view.min.y - c.min.y) / (c.Size().y - view.Size().y);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = AxisOf(contentBounds_.Size(), axis) - AxisOf(viewBounds_.Size(), axis);
    // Where the content's lower edge has to lie: with 300 hidden and the view starting at 0, value
    // 1 puts it at -300 and value 0 at 0.
    float contentMin = AxisOf(viewBounds_.min, axis) - value * hidden;
    Vector3 lp = c->localPosition();
    float current = axis == 0 ? lp.x : lp.y;
    float next = current + contentMin - AxisOf(contentBounds_.min, axis);
    // A request for nearly the present place is ignored and leaves the velocity alone; a real move
    // stops this axis so that inertia does not carry the content away from it.
    if (std::fabs(current - next) > 0.01f) {
        if (axis == 0) lp.x = next;
        else lp.y = next;
        c->SetLocalPosition(lp);
        AxisOf(velocity_, axis) = 0;
        UpdateBounds();
    }
}

} // namespace engine
