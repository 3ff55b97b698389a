#pragma once
// SnapScrollRow: makes the horizontal ScrollRect on the same object stop on an item. The items
// are the active children of the scroll view's content; an item is "at" the row when its centre
// is at the centre of the viewport. After a drag the row glides to the item nearest the centre in
// snapDuration seconds (real time, easing out) and then raises onItemSnapped(index); SnapTo(index)
// does the same from code (at once with Animate::No), laying the row out first so that items
// shown or relabelled just before are centred where they will be. A new drag stops a glide.
// Give the content padding of half the viewport's width less half an item's, so that the first
// and the last items can reach the centre.

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ScrollRect;
class RectTransform;

class SnapScrollRow : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    enum class Animate { No, Yes };

    SnapScrollRow() = default;
    SnapScrollRow(const SnapScrollRow&) = default;
    const char* TypeName() const override { return "SnapScrollRow"; }

    float snapDuration = 0.2f;
    Event<int> onItemSnapped;

    void SnapTo(int index, Animate animate = Animate::Yes);
    // The item whose centre is nearest the viewport's centre now (-1 without items).
    int NearestIndex() const;
    // The item the row last snapped to (or is gliding to), -1 before the first snap.
    int CurrentIndex() const { return current_; }
    int ItemCount() const;
    bool IsSnapping() const { return snapping_; }

protected:
    void Update() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    ScrollRect* Scroll() const;
    RectTransform* Item(int index) const;
    // How far the content must move along x for the item to be centred (view units).
    float OffsetToCentre(int index) const;
    void Finish();

    int current_ = -1;
    bool snapping_ = false;
    float from_ = 0, to_ = 0, elapsed_ = 0;
};

} // namespace engine
