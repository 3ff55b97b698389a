#pragma once
// Gamemanager: the get-to-know-you chat. Each step has an answer panel (buttons, or a text field
// with its send button); an answer is shown as the student's bubble, then the companion's reply
// (Textos) as the next bubble, and the next step's panel takes the place of the one answered.
//
//   enviar():  student's bubble (the emoji bubble for the emoji answer) → companion's bubble
//              → pending answer emptied → nextPage()
//   nextPage(): pg + 1 (at most the last panel); the new panel shown, the one before hidden
//
// An empty pending answer (a text field sent blank) is not sent: `aviso`, when the scene has
// one, asks for an answer and the step stays. Bubbles are copies of hidden templates appended to
// `panelPadre` in order (ChatBubbles). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace halden::Lumo::chatbot {

class Textos;

class Gamemanager : public engine::Component {
public:
    Gamemanager() = default;
    Gamemanager(const Gamemanager&) = default;
    const char* TypeName() const override { return "Gamemanager"; }

    std::vector<engine::Ref<engine::Object>> respuestas;
    std::string textAnswer;
    int RespuestaAbierta = 0;
    engine::Ref<engine::Object> mensajeR;
    engine::Ref<engine::Object> mensajeA;
    engine::Ref<engine::Object> RespuiestaEmoji;
    engine::Ref<engine::Object> panelPadre;
    engine::Ref<engine::Object> barra;  // carried; not read
    std::string textoR;                 // carried; not read
    int pg = 0;
    // The reply table of the screen (found in the scene when not set).
    engine::Ref<Textos> textos;
    // Shown when a blank answer is sent; hidden again at the next sending.
    engine::Ref<engine::Object> aviso;

    void enviar();
    void nextPage();

protected:
    void Start() override;
};

} // namespace halden::Lumo::chatbot
