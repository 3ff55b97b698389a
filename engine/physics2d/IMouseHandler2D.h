#pragma once
// IMouseHandler2D: a component that reacts to the primary pointer on its object's collider.
// The physics world finds the top-most collider under the pointer (screen-space UI colliders by
// the screen point, world colliders through the main camera) whether or not the pointer is over
// the user interface, and calls, in the input phase of the frame:
//
//   OnMouseDown        the frame the pointer went down over the collider
//   OnMouseDrag        every later frame while it stays down (wherever it is)
//   OnMouseUp          the frame it is released (wherever it is)
//   OnMouseUpAsButton  that same frame, when it is released over the same collider
//
// Only components enabled on an active object are called.

namespace engine {

class IMouseHandler2D {
public:
    virtual ~IMouseHandler2D() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

} // namespace engine
