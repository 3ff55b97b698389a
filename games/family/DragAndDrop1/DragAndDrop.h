#pragma once
// A card of the relatives screen where a tap reveals each card: a tap (no drag) opens the
// card's own panel with its text and picture; dragged, the card follows the finger (60 %
// opaque, letting pointer hits through to the target below) and stays where it is let go.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <memory>
#include <string>

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace PracticaFamilia::DragAndDrop1 {

class Drop;

class DragAndDrop : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerUpHandler {
public:
    DragAndDrop() = default;
    DragAndDrop(const DragAndDrop& o)
        : Component(o), canvas(o.canvas), textoCabmiar(o.textoCabmiar), textos(o.textos), fotoCabmiar(o.fotoCabmiar), foto(o.foto),
          panelTexto(o.panelTexto) {}
    const char* TypeName() const override { return "DragAndDrop"; }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<Drop> drop;  // found when created, not used further
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> textoCabmiar;
    std::string textos;
    engine::Ref<engine::Image> fotoCabmiar;
    std::shared_ptr<engine::Sprite> foto;
    engine::Ref<engine::Object> panelTexto;
    bool activarClick = true;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void TextoRespuesta();

protected:
    void Awake() override;

private:
    void Restore();
};

} // namespace PracticaFamilia::DragAndDrop1
