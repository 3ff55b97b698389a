/*
 * Measures and places children for both rows and columns; isVertical and axis together decide
 * whether children are stacked or fitted side to side. CalcAlongAxis stores the group's totals
 * through SetLayoutInputForAxis, and SetChildrenAlongAxis reads them back to divide the actual
 * size, so an axis must be calculated before it is placed. Both take child sizes from
 * GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    LayoutGroup::AddLayoutInputs(in);
    in.Add(spacing);
    for (bool b : {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight, childScaleWidth,
                   childScaleHeight, reverseArrangement})
        in.Add(b);
}

namespace {
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float* min, float* preferred, float* flexible) const {
    // A child whose size the group does not control reserves its own sizeDelta as both minimum and
    // preferred size.
    if (!controlSize) {
        *min = Axis(child.sizeDelta, axis);
        *preferred = *min;
        *flexible = 0;
    } else {
        *min = LayoutUtility::GetMinSize(child, axis);
        *preferred = LayoutUtility::GetPreferredSize(child, axis);
        *flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // A larger share is kept. Uncontrolled children get this share too: their cell grows while
    // their own size stays.
    if (forceExpand) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;

    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: the height of a row or the width of a
    // column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, &min, &preferred, &flexible);
        // The share is scaled too because placing advances by childSize * scale: with a surplus of
        // 100, a lone child of share 1 at scale 2 counts as 2, grows by 50 and fills the 100.
        if (useScale) {
            float s = Axis(child->localScale(), axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, so the one after the last is taken off; an empty group has none
    // to remove and keeps just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Axis(OwnSize(), axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = int(rectChildren_.size());

    auto childAt = [&](int i) -> RectTransform& { return *rectChildren_[reverseArrangement ? count - 1 - i : i]; };

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, &min, &preferred, &flexible);
            const float scale = useScale ? Axis(child.localScale(), axis) : 1.0f;
            // The inner max calls keep the upper bound from falling below min, which std::clamp
            // requires. With inner size 80, min 20 and preferred 50, a child gets 50, or the full
            // 80 if it has a flexible share.
            float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                float offsetInCell = (required - Axis(child.sizeDelta, axis)) * alignment;
                SetChildPositionAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible to absorb the surplus, the children are aligned as one block. The
        // preferred total includes the padding, so it is subtracted first.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Stays 0 when the totals are equal, which avoids a division by zero. Totals of 100 and 200 in
    // a size of 150 give 0.5, so a child with minimum 20 and preferred 60 gets 40. Below the total
    // minimum, children keep their minimum and run past the group.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (int i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, &min, &preferred, &flexible);
        const float scale = useScale ? Axis(child.localScale(), axis) : 1.0f;
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            // The child keeps its size and is shifted inside its cell: 50 wide in a cell of 80
            // with alignment 0.5 moves by 15.
            float offsetInCell = (childSize - Axis(child.sizeDelta, axis)) * alignment;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

} // namespace engine
