#pragma once
// ChatAparicion: reveals a set of chat elements one after another. DisplayChat() locks the
// buttons of `Botones`, then shows elementosAparicion[0], waits tiempoAparcion seconds (scaled
// time), shows the next, waits, ...; after the wait that follows the last one it shows
// `siguienteRespuesta` and hides `RespuestaActual`. The reveal is a task of this component: it
// stops when its object is hidden.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace halden {

class ChatAparicion : public engine::Component {
public:
    ChatAparicion() = default;
    ChatAparicion(const ChatAparicion&) = default;
    const char* TypeName() const override { return "ChatAparicion"; }

    float tiempoAparcion = 1;
    std::vector<engine::Ref<engine::Object>> elementosAparicion;
    engine::Ref<engine::Object> siguienteRespuesta;
    std::vector<engine::Ref<engine::Object>> Botones;
    engine::Ref<engine::Object> RespuestaActual;

    void DisplayChat();
    void Desactivarbotones();

private:
    engine::Task Reveal();
};

} // namespace halden
