#pragma once
// Textos: the get-to-know-you chat's replies. One table for the whole app run, read from
// assets/content/chat.json ("replies") when the first chat screen runs; answers are looked up in
// lower case, so a label "¡Hola!" finds the key "¡hola!".
//
// Two fallback replies answer what the table does not know: 0 asks for the nickname, 1 greets the
// student by the nickname the current user has at that moment (without a signed-in student, by
// the answer itself: the nickname just typed, which is then kept nowhere).

#include "chat/ReplyTable.h"
#include "engine/core/Component.h"

#include <string>

namespace halden::Lumo::chatbot {

class Textos : public engine::Component {
public:
    Textos() = default;
    Textos(const Textos&) = default;
    const char* TypeName() const override { return "Textos"; }

    // The shared table (read on first use).
    static const ReplyTable::Map& respuestas();
    // The exact emoji answer, with its final blank: it is shown as its own bubble.
    static const std::string& EmojiAnswer();

    // The reply for an answer; `a` picks the fallback (1 = the nickname greeting, else 0).
    std::string busca(const std::string& Pregunta, int a) const;

protected:
    void Start() override;
};

} // namespace halden::Lumo::chatbot
