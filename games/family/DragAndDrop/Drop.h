#pragma once
// A relative of the screen where a drop reveals each relative: a card dropped on it lands on
// the card's centre mark and the relative's panel opens with its text and picture; from then on
// the relative counts as seen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace PracticaFamilia::DragAndDrop {

class DragAndDrop;

class Drop : public engine::Component, public engine::IDropHandler {
public:
    Drop() = default;
    Drop(const Drop& o)
        : Component(o), panelTexto(o.panelTexto), textoCabmiar(o.textoCabmiar), textos(o.textos), fotoCabmiar(o.fotoCabmiar), foto(o.foto) {}
    const char* TypeName() const override { return "Drop"; }

    engine::Ref<DragAndDrop> dragAndDrop;
    engine::Ref<engine::Object> panelTexto;
    bool visto = false;
    engine::Ref<engine::Text> textoCabmiar;
    std::string textos;
    engine::Ref<engine::Image> fotoCabmiar;
    std::shared_ptr<engine::Sprite> foto;

    void OnDrop(engine::PointerEventData& data) override;
    void TextoRespuesta();

protected:
    void Start() override;
};

} // namespace PracticaFamilia::DragAndDrop
