#pragma once
// GridLayoutGroup: places its children in cells of `cellSize` with `spacing` between them (a month
// grid, a grid of pictures). Cells are filled from `startCorner` along `startAxis` (a row at a
// time for Horizontal). `constraint` fixes the number of columns or rows to constraintCount;
// Flexible fits as many columns as the width allows. Children always take the cell size; the
// block of cells is aligned inside the padding by childAlignment.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void AddLayoutInputs(LayoutInputs& inputs) const override;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

protected:
    void PlaceChildren(int axis) override;
};

} // namespace engine
