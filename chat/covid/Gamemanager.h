#pragma once
// Gamemanager of the keyword chat: as the get-to-know-you chat (chat/Gamemanager.h) with its own
// replies and no emoji bubble or fallback choice: the student's bubble, the companion's reply,
// the next answer panel (at most the last). A blank answer is not sent; `aviso` asks for one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace halden::Lumo::chatbot::Covid {

class Textos;

class Gamemanager : public engine::Component {
public:
    Gamemanager() = default;
    Gamemanager(const Gamemanager&) = default;
    const char* TypeName() const override { return "Gamemanager"; }

    std::vector<engine::Ref<engine::Object>> respuestas;
    std::string textAnswer;
    engine::Ref<engine::Object> mensajeR;
    engine::Ref<engine::Object> mensajeA;
    engine::Ref<engine::Object> panelPadre;
    engine::Ref<engine::Object> barra;  // carried; not read
    int pg = 0;
    engine::Ref<Textos> textos;
    engine::Ref<engine::Object> aviso;

    void enviar();
    void nextPage();

protected:
    void Start() override;
};

} // namespace halden::Lumo::chatbot::Covid
