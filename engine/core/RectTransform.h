#pragma once
// RectTransform: the rectangle of a user-interface object inside its parent's rectangle.
//
// The rectangle's size is the parent's size times (anchorMax - anchorMin) plus sizeDelta. Its
// pivot (0..1 in each axis) sits at the anchor reference point (the anchors interpolated by the
// pivot) plus anchoredPosition. Local coordinates of the rectangle put the pivot at the origin,
// so rect() = (-pivot * size, size). For a root (a canvas) the rectangle is its sizeDelta and
// its local position is its own.

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // The rectangle in its own local coordinates.
    Rect rect() const;
    Vector2 Size() const { return rect().Size(); }

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // The offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches across the whole parent.
    void StretchToParent();

    // Sets the size along one axis (0 horizontal, 1 vertical) with the anchors kept.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // World-space corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // The axis-aligned world bounds (for screen-space UI: screen pixels) of a rectangle given in
    // this element's local coordinates.
    Rect WorldBounds(Rect local) const;
    RectTransform* ParentRect() const;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;  // in the parent's local coordinates
};

} // namespace engine
