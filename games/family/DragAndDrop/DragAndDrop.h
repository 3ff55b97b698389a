#pragma once
// The card of the relatives screen where a drop reveals each relative. While the finger holds
// it the card is 60 % opaque and lets pointer hits through to the relative below (so the
// relative receives the drop); it follows the finger by the pointer's movement.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace PracticaFamilia::DragAndDrop {

class DragAndDrop : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerUpHandler {
public:
    DragAndDrop() = default;
    DragAndDrop(const DragAndDrop& o) : Component(o), canvas(o.canvas), center(o.center) {}
    const char* TypeName() const override { return "DragAndDrop"; }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> center;  // where dropped cards land
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Restore();
};

} // namespace PracticaFamilia::DragAndDrop
