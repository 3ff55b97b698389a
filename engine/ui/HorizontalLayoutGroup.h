#pragma once
// HorizontalLayoutGroup: places its children in a row, left to right (see
// HorizontalOrVerticalLayoutGroup for the sizing rules).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }

protected:
    void PlaceChildren(int axis) override { SetChildrenAlongAxis(axis, false); }
};

} // namespace engine
