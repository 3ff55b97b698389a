#pragma once
// LayoutGroup: the base of the layout groups. It places its active children that have a
// RectTransform and do not ignore layout (rectChildren), inside its rectangle less `padding`,
// aligned by `childAlignment`, and reports the size they need as its own layout sizes.
//
// A placed child is anchored at its parent's top-left corner (anchors (0, 1)) along the axes the
// group drives. The group writes its children's rectangles only when its result differs from
// what it wrote last (a child added, removed or resized, the group resized, a setting changed)
// or the rebuild is forced, and then it writes all of them: a child that code moves afterwards,
// for instance with a bounce tween, stays where it was moved until the layout changes. A child
// that leaves the group and comes back is placed again.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Where children sit when they do not fill the group (row: upper/middle/lower; column:
// left/center/right).
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    RectOffset padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // ILayoutElement: the size the children need, padding included.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    // The padding and alignment; subclasses add their own settings.
    void AddLayoutInputs(LayoutInputs& inputs) const override;

    // ILayoutController: the subclass computes the children's places (PlaceChildren), then they
    // are written when anything differs from the last pass.
    void SetLayoutHorizontal() final { PlaceChildren(0); EndAxis(0); }
    void SetLayoutVertical() final { PlaceChildren(1); EndAxis(1); }

    // The children placed by the last layout pass, in order.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

protected:
    // Computes every child's place along the axis with SetChildAlongAxis /
    // SetChildPositionAlongAxis.
    virtual void PlaceChildren(int axis) = 0;

    // Collects rectChildren_ (called at the start of CalculateLayoutInputHorizontal).
    void CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0 = left / top, 0.5 = centre, 1 = right / bottom.
    float GetAlignmentOnAxis(int axis) const;
    // Where content of `requiredSpaceWithoutPadding` starts along the axis, measured from the left
    // (axis 0) or the top (axis 1), padding included.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // `child` goes `pos` from the left / top edge, `size` long (scaled by `scaleFactor`).
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor = 1);
    // The same, keeping the child's own size.
    void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1);
    Vector2 OwnSize() const;

    std::vector<RectTransform*> rectChildren_;

private:
    struct Place {
        bool set = false;
        float anchor = 0, position = 0, size = 0;
        bool sized = false;
        bool operator==(const Place&) const = default;
    };
    struct ChildPlaces {
        RectTransform* child = nullptr;
        Place axis[2];
    };
    void Record(RectTransform& child, int axis, Place place);
    void Write(const ChildPlaces& places, int axis) const;
    void EndAxis(int axis);

    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    // Keyed by the child's instance id: what this pass computed, and what was written last.
    std::unordered_map<uint64_t, ChildPlaces> pending_;
    std::unordered_map<uint64_t, ChildPlaces> written_;
    bool dirty_ = false;
};

} // namespace engine
