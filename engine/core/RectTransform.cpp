/*
 * Computes a UI rectangle's size and position from its anchors, pivot and offsets each time it is
 * asked. Sizes come from the parent's rectangle, so a query walks up the chain of parent
 * rectangles until one has none. Setters work backwards, turning a wanted position, edge or size
 * into anchoredPosition and sizeDelta.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Object* o = GetObject();
    return o && o->Parent() ? o->Parent()->GetRectTransform() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = ParentRect()) return p->Size();
    return {};
}

Rect RectTransform::rect() const {
    Vector2 ps = ParentSize();
    // Without a parent rectangle ps is zero, so the anchors drop out and sizeDelta alone is the
    // size.
    Vector2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    // pr.x and pr.y are measured from the parent's pivot: for a centred parent 200 wide, pr.x is
    // -100, and a.x = 0.25 gives -50.
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 RectTransform::localPosition() const {
    if (!ParentRect()) return localPosition_;
    Vector2 ref = AnchorReference();
    // Under a parent rectangle only z is read from localPosition_; its x and y are ignored.
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    if (!ParentRect()) {
        localPosition_ = p;
        return;
    }
    Vector2 ref = AnchorReference();
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
    localPosition_.z = p.z;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    sizeDelta -= delta;
    // Moving the pivot by this share keeps the opposite corner fixed. With pivot 0.5, width 100
    // and position 0, moving the minimum from -50 to -30 gives width 80 and position 10, so the
    // maximum stays 50.
    anchoredPosition += Vector2::Scale(delta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += Vector2::Scale(delta, pivot);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 ps = ParentSize();
    // sizeDelta is what the anchor span leaves over: a size of 150 on anchors 0 to 1 in a 200-wide
    // parent stores -50.
    if (axis == 0) sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Matrix4x4 m = LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldBounds(Rect local) const {
    Matrix4x4 m = LocalToWorldMatrix();
    Vector3 c[4] = {m.MultiplyPoint({local.xMin(), local.yMin(), 0}), m.MultiplyPoint({local.xMin(), local.yMax(), 0}),
                    m.MultiplyPoint({local.xMax(), local.yMax(), 0}), m.MultiplyPoint({local.xMax(), local.yMin(), 0})};
    // All four corners are compared because rotation or negative scale can make any of them the
    // extreme.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
