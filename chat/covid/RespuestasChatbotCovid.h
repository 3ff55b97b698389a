#pragma once
// RespuestasChatbotCovid: the recommendation chat "Y ahora ¿qué hago?". Fully scripted:
//
//   topic chosen (Respuesta1/2/3Responder), MultipleAnswers():
//     RespuestaActual's button locked, RespuestaUsuario shown;
//     per line of the topic: wait 2 s, the companion's bubble     (n lines: 2 × n s)
//     then RespuestaActual hidden, nextAnswer shown (the thanks)
//   thanks chosen (RespuestaUserr / RespuestaUserr1), MultipleAnswersUser():
//     the student's bubble, nextAnswer hidden, `fianl` shown with its button locked;
//     RespuestaUsuario shown; per closing line: wait 2 s, the bubble; then `fianl`'s button usable
//
// The texts come from the content (assets/content/chat.json, "recommendation"). The sequences are
// tasks of this component: leaving the screen stops them. Starting a second topic before the first
// ended runs both, their bubbles interleaved.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace halden::Lumo::chatbot::Covid {

class RespuestasChatbotCovid : public engine::Component {
public:
    RespuestasChatbotCovid();
    RespuestasChatbotCovid(const RespuestasChatbotCovid&) = default;
    const char* TypeName() const override { return "RespuestasChatbotCovid"; }

    static constexpr float kBubbleWait = 2.0f;  // seconds between two of the companion's bubbles

    std::vector<std::string> respuesta1, respuesta2, respuesta3;
    std::vector<std::string> TextoFinalLumo;
    std::vector<std::string> respuestaUser;
    engine::Ref<engine::Object> burbuja;
    engine::Ref<engine::Object> burbujaUser;
    engine::Ref<engine::Object> RespuestaUsuario;
    engine::Ref<engine::Object> RespuestaActual;
    engine::Ref<engine::Object> panelPadre;
    engine::Ref<engine::Object> nextAnswer;
    engine::Ref<engine::Object> fianl;
    int answerValue = 0;
    int answerValueUser = 0;

    void Respuesta1Responder() { answerValue = 0; }
    void Respuesta2Responder() { answerValue = 1; }
    void Respuesta3Responder() { answerValue = 2; }
    void MultipleAnswers();
    void RespuestaUserr() { answerValueUser = 0; }
    void RespuestaUserr1() { answerValueUser = 1; }
    void MultipleAnswersUser();
    void RespuestaUser1() { MultipleAnswersUser(); }

private:
    engine::Task Topic(std::vector<std::string> lines);
    engine::Task Closing();
};

} // namespace halden::Lumo::chatbot::Covid
