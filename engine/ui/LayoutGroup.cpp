/*
 * Works out where a group's children go and writes their rectangles only when a result changed or
 * the rebuild is forced. CollectChildren starts a pass by emptying pending_; the subclass's
 * PlaceChildren then fills it one axis at a time through Record, and EndAxis compares it with
 * written_. The horizontal pass must come first, since dirty_ carries its finding into the
 * vertical one, which then turns pending_ into the new written_.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutRebuilder.h"


namespace engine {

namespace {
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

// LayoutRebuilder passes over a root whose inputs are unchanged, so a setting missing here would
// not cause a new pass when edited.
void LayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    for (float v : {padding.left, padding.right, padding.top, padding.bottom}) in.Add(v);
    in.Add(int(childAlignment));
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    pending_.clear();
    for (Object* child : GetObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        RectTransform* rt = child->GetRectTransform();
        if (!rt) continue;
        bool ignored = false;
        for (auto& c : child->Components())
            if (auto* ig = ComponentCast<const ILayoutIgnorer>(c.get()); ig && ig->IgnoreLayout()) ignored = true;
        if (ignored) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// The enum runs row by row in threes, so its order matters: MiddleRight is 5, giving 5 % 3 = 2, or
// 1.0 across, and 5 / 3 = 1, or 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

Vector2 LayoutGroup::OwnSize() const { return GetRectTransform()->rect().Size(); }

// With width 200, padding 10 on both sides and content 100, the surplus is 80 and centring starts
// at 10 + 40 = 50. Content that is too large makes the surplus negative, so centred content sticks
// out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(OwnSize(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Both axes of a child share one entry; placing it twice on an axis keeps the later place.
void LayoutGroup::Record(RectTransform& child, int axis, Place place) {
    place.set = true;
    ChildPlaces& p = pending_[child.GetInstanceId()];
    p.child = &child;
    p.axis[axis] = place;
}

void LayoutGroup::Write(const ChildPlaces& places, int axis) const {
    const Place& p = places.axis[axis];
    if (!p.set) return;
    RectTransform& child = *places.child;
    Axis(child.anchorMin, axis) = p.anchor;
    Axis(child.anchorMax, axis) = p.anchor;
    if (p.sized) Axis(child.sizeDelta, axis) = p.size;
    Axis(child.anchoredPosition, axis) = p.position;
}

void LayoutGroup::EndAxis(int axis) {
    if (LayoutRebuilder::IsForcing()) dirty_ = true;
    for (auto& [id, places] : pending_) {
        if (!places.axis[axis].set) continue;
        auto it = written_.find(id);
        if (it == written_.end() || !(it->second.axis[axis] == places.axis[axis])) dirty_ = true;
    }
    // A child that left changes nothing it could be compared by, but the others move up.
    if (axis == 1)
        for (auto& [id, places] : written_)
            if (!pending_.contains(id)) dirty_ = true;
    if (dirty_) {
        for (auto& [id, places] : pending_) {
            Write(places, axis);
            // The vertical pass also writes the widths again: the horizontal pass may have found
            // nothing new while the heights did change.
            if (axis == 1) Write(places, 0);
        }
    }
    if (axis == 1) {
        // Children that left are forgotten, so that they are placed again when they return.
        written_ = std::move(pending_);
        // A moved-from map has unspecified contents, so it is emptied explicitly.
        pending_.clear();
        dirty_ = false;
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    // Anchored at the left (axis 0) or top (axis 1) edge of this rectangle.
    float anchor = axis == 0 ? 0.0f : 1.0f;
    float pivot = Axis(child.pivot, axis);
    // Positions grow downwards here but y grows upwards, hence the signs: pos 10, size 40 and
    // pivot 0.5 give 30 across and -30 down.
    float anchored = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    Record(child, axis, {.anchor = anchor, .position = anchored, .size = size, .sized = true});
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    float anchor = axis == 0 ? 0.0f : 1.0f;
    float pivot = Axis(child.pivot, axis);
    // Write puts both anchors at one point, where sizeDelta equals the child's size.
    float size = Axis(child.sizeDelta, axis);
    float anchored = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    Record(child, axis, {.anchor = anchor, .position = anchored, .sized = false});
}

} // namespace engine
