#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). It has a colour, takes
// part in pointer hit tests when raycastTarget is set, and is drawn by the UI renderer in
// hierarchy order when it is enabled and its object is active.
//
// Hit test: a screen point hits a graphic when it falls inside its rectangle (through the
// element's transform, so rotated and scaled elements work) and every RaycastFilter component on
// the same object accepts it (custom shapes, such as an outline-shaped button).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiDrawContext;  // defined by the renderer (engine/render)

// A component that narrows where its element can be hit.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color = Color::White();
    bool raycastTarget = true;

    // A runtime tint that widgets set (a button's state colour, a toggle's check fading in and
    // out). It multiplies `color` when drawn, so code that colours an image and the widget that
    // tints it never overwrite each other.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // The colour to draw with: color × tint, with the alpha also multiplied by the enclosing
    // canvas groups (CanvasGroup::AlphaFor).
    Color EffectiveColor() const;
    float EffectiveAlpha() const { return EffectiveColor().a; }

    // Whether the screen point lies on this element (rectangle and raycast filters).
    virtual bool Raycast(Vector2 screenPoint) const;
    // The element's rectangle corners in screen pixels (lower-left, upper-left, upper-right,
    // lower-right).
    void GetScreenCorners(Vector2 out[4]) const;

    // Marks the graphic for redrawing (the renderer may cache geometry or text).
    void SetVerticesDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

    // Draws the element; the renderer calls it in hierarchy order.
    virtual void Draw(UiDrawContext& context) {}

private:
    bool dirty_ = true;
    Color tint_ = Color::White();
};

// Whether `screenPoint` lies inside the rectangle of `element` (through its transform).
bool RectContainsScreenPoint(const class RectTransform& element, Vector2 screenPoint);
// The point in the rectangle's local coordinates (pivot at the origin) under a screen point;
// false when the rectangle's plane is seen edge-on.
bool ScreenPointToLocalPointInRectangle(const class RectTransform& element, Vector2 screenPoint, Vector2* local);

} // namespace engine
