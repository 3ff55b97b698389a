#pragma once
// TextAnswer: copies the text of one label into another (Respuesta).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace halden::Lumo::chatbot::Covid {

class TextAnswer : public engine::Component {
public:
    TextAnswer() = default;
    TextAnswer(const TextAnswer&) = default;
    const char* TypeName() const override { return "TextAnswer"; }

    engine::Ref<engine::Text> textoEntrada;
    engine::Ref<engine::Object> textoSalida;

    void Respuesta();
};

} // namespace halden::Lumo::chatbot::Covid
