#pragma once
// ButtonCollider: a button shaped by a 2D collision outline (a round button in a square
// rectangle, a star). It narrows the element's pointer hits to the outline (the event system
// asks every raycast filter of the element), and every frame in which the primary pointer went
// down inside the outline it raises onClick.
//
// Hit test: the screen point is projected onto the element's rectangle; a projection that fails
// (the rectangle seen edge-on) is no hit; otherwise the point hits when it lies inside the outline.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Collider2D;
class RectTransform;
} // namespace engine

namespace halden {

class ButtonCollider : public engine::Component, public engine::RaycastFilter {
public:
    ButtonCollider() = default;
    ButtonCollider(const ButtonCollider&) = default;
    const char* TypeName() const override { return "ButtonCollider"; }

    engine::Event<> onClick;
    engine::Ref<engine::Collider2D> myCollider;
    engine::Ref<engine::RectTransform> rectTransform;

    // Screen-space canvases need no camera: the screen is their world.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace halden
