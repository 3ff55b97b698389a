/*
 * Shifts a scroll view's content along x until a chosen item's centre meets the viewport's centre.
 * SnapTo stores the start and end positions, Update glides between them, and Finish lands exactly
 * on the end and raises the event. Beginning a drag cancels the glide without an event, and ending
 * it starts a new one.
 */
#include "engine/ui/SnapScrollRow.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

namespace engine {

ScrollRect* SnapScrollRow::Scroll() const { return GetComponent<ScrollRect>(); }

int SnapScrollRow::ItemCount() const {
    ScrollRect* s = Scroll();
    if (!s || !s->content) return 0;
    int n = 0;
    for (Object* child : s->content->GetObject()->Children())
        if (child->ActiveInHierarchy() && child->GetRectTransform()) ++n;
    return n;
}

// Skips the same children as ItemCount, so indices agree: with the second of three children
// hidden, index 1 is the third child.
RectTransform* SnapScrollRow::Item(int index) const {
    ScrollRect* s = Scroll();
    if (!s || !s->content) return nullptr;
    int n = 0;
    for (Object* child : s->content->GetObject()->Children()) {
        if (!child->ActiveInHierarchy() || !child->GetRectTransform()) continue;
        if (n++ == index) return child->GetRectTransform();
    }
    return nullptr;
}

float SnapScrollRow::OffsetToCentre(int index) const {
    ScrollRect* s = Scroll();
    RectTransform* item = Item(index);
    if (!s || !item) return 0;
    RectTransform* view = s->ViewRect();
    // Passing through world space brings the item's centre into the viewport's coordinates
    // whatever the content's position or scale. An item 120 right of the centre yields -120, a
    // move to the left.
    Vector3 itemCentre = view->InverseTransformPoint(item->TransformPoint(Vector3(item->rect().Center())));
    return view->rect().Center().x - itemCentre.x;
}

int SnapScrollRow::NearestIndex() const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0, n = ItemCount(); i < n; ++i) {
        float d = std::fabs(OffsetToCentre(i));
        // The strict comparison gives a tie to the lower index.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void SnapScrollRow::SnapTo(int index, Animate animate) {
    ScrollRect* s = Scroll();
    // This also turns away the -1 that NearestIndex returns for an empty row.
    if (!s || !s->content || index < 0 || index >= ItemCount()) return;
    s->StopMovement();
    // Items shown or relabelled in this frame are laid out by the end of it: lay them out now so
    // that the row centres the item where it will be.
    LayoutRebuilder::ForceRebuildLayoutImmediate(s->content.Get());
    current_ = index;
    // The content's parent is the viewport, so view units are the content's anchored units.
    from_ = s->content->anchoredPosition.x;
    // The offset is relative to where the content stands now: from -300, an item 120 to the right
    // gives -420.
    to_ = from_ + OffsetToCentre(index);
    elapsed_ = 0;
    snapping_ = true;
    // A duration of zero or less finishes here, before Update would divide by it.
    if (animate == Animate::No || snapDuration <= 0) Finish();
}

void SnapScrollRow::Finish() {
    ScrollRect* s = Scroll();
    // Cleared before the event, so a listener may call SnapTo and its new glide will survive.
    snapping_ = false;
    if (!s || !s->content) return;
    s->content->anchoredPosition.x = to_;
    s->StopMovement();
    onItemSnapped.Invoke(current_);
}

void SnapScrollRow::Update() {
    if (!snapping_) return;
    ScrollRect* s = Scroll();
    if (!s || !s->content) {
        snapping_ = false;
        return;
    }
    elapsed_ += Time::unscaledDeltaTime();
    float t = Clamp01(elapsed_ / snapDuration);
    if (t >= 1) {
        Finish();
        return;
    }
    // The cubic covers most of the way early: at half the time the row has gone 0.875 of the
    // distance.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out
    s->content->anchoredPosition.x = Lerp(from_, to_, eased);
    s->StopMovement();
}

void SnapScrollRow::OnBeginDrag(PointerEventData&) { snapping_ = false; }

void SnapScrollRow::OnEndDrag(PointerEventData&) { SnapTo(NearestIndex()); }

} // namespace engine
