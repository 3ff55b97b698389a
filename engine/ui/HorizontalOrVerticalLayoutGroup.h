#pragma once
// HorizontalOrVerticalLayoutGroup: the shared engine of the row and column groups.
//
// Along the main axis the children follow each other with `spacing` between them; across it each
// child fills the inner height (row) or width (column) as far as its sizes allow. With
// childControlWidth / childControlHeight the group sets the children's sizes from their layout
// sizes (minimum, then preferred, then flexible share of the space left); without, it keeps the
// children's own sizes and only places them. childForceExpand gives every child a flexible share
// of at least 1, so that the children spread over the whole group. childScale takes the
// children's scale into account. reverseArrangement lays them out last first.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    void AddLayoutInputs(LayoutInputs& inputs) const override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float* min, float* preferred,
                       float* flexible) const;
};

} // namespace engine
