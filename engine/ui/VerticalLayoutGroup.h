#pragma once
// VerticalLayoutGroup: places its children in a column, top to bottom (see
// HorizontalOrVerticalLayoutGroup for the sizing rules).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    const char* TypeName() const override { return "VerticalLayoutGroup"; }

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }

protected:
    void PlaceChildren(int axis) override { SetChildrenAlongAxis(axis, true); }
};

} // namespace engine
