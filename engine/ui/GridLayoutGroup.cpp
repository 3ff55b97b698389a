/*
 * Works out how much room a grid needs from its child count and settings, then places each child
 * by turning its index into a column and a row. The Calculate passes report sizes through
 * SetLayoutInputForAxis, while PlaceChildren derives the cell counts again from the group's actual
 * size. In Flexible mode the row count depends on OwnSize().x, so the width must be set before the
 * vertical calculation runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutInputs.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

void GridLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    LayoutGroup::AddLayoutInputs(in);
    in.Add(cellSize);
    in.Add(spacing);
    in.Add(int(startCorner));
    in.Add(int(startAxis));
    in.Add(int(constraint));
    in.Add(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(rectChildren_.size());
    const int n = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
        // Subtracting 0.001 keeps a rounding error in an exact quotient from adding a column: 6
        // children in 3 rows give 1.999, which rounds up to 2.
        minColumns = preferredColumns = int(std::ceil(float(count) / float(n) - 0.001f));
    } else {
        minColumns = 1;
        // Flexible prefers a roughly square grid: 10 children ask for 4 columns, though one is
        // enough as a minimum.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = int(rectChildren_.size());
    const int n = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(count) / float(n) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        float width = OwnSize().x;
        // One spacing is added to the width because the last column has no gap after it: without
        // padding, a width of 430 with cells of 100 and spacing 10 gives 440 / 110 = 4 columns. A
        // group narrower than one cell still gets one column.
        int cellCountX = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = int(std::ceil(float(count) / float(cellCountX)));
    }
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::PlaceChildren(int axis) {
    const int count = int(rectChildren_.size());
    if (count == 0) return;
    // Both axes are placed in the vertical pass, when the width is known.
    if (axis == 0) return;

    const Vector2 size = OwnSize();
    const int n = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = n;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = n;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot divide the width, so the count is left unbounded here and
        // cut down to what the children need below.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }

    // Relies on the order of Corner: odd values are the right-hand corners, values from 2 up the
    // lower ones.
    const int cornerX = int(startCorner) % 2;
    const int cornerY = int(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only occupied cells count towards the block that gets aligned: 3 children in a row with
        // room for 5 give actualX = 3.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, int(std::ceil(float(count) / float(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, int(std::ceil(float(count) / float(cellsPerMainAxis))));
    }
    Vector2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x, float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the occupied block, so with actualX = 4 the first child goes to
        // column 3.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

} // namespace engine
