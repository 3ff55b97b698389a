#pragma once
// Textos of the keyword chat "Organizándome": its own reply table (assets/content/chat.json,
// "keywordReplies"), looked up in lower case, and one fixed fallback for every other answer.

#include "chat/ReplyTable.h"
#include "engine/core/Component.h"

#include <string>

namespace halden::Lumo::chatbot::Covid {

class Textos : public engine::Component {
public:
    Textos() = default;
    Textos(const Textos&) = default;
    const char* TypeName() const override { return "Textos"; }

    static const ReplyTable::Map& respuestas();
    std::string busca(const std::string& Pregunta) const;

protected:
    void Start() override;
};

} // namespace halden::Lumo::chatbot::Covid
