#include "chat/TextButton.h"

#include "chat/ChatSignIn.h"
#include "chat/Gamemanager.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/text/TextUtil.h"

namespace halden::Lumo::chatbot {

using namespace engine;

void TextButton::OnEnable() { cloud_ = ChatSignIn::ListenForCloud(); }
void TextButton::OnDisable() { cloud_.Disconnect(); }

void TextButton::Start() {
    ChatSignIn::PrepareCloud();
    Chat();
}

// Looked up when the button first runs, or at its first use when that comes first (an answer
// tapped in the frame its panel appeared).
Gamemanager* TextButton::Chat() {
    if (!gamemanager) gamemanager = engine::FindObjectOfType<Gamemanager>();
    return gamemanager.Get();
}

std::string TextButton::SentText() const {
    if (InputField* f = inputField.Get()) return f->text();
    if (engine::Text* t = inputText.Get()) return t->text;
    return {};
}

void TextButton::setText(const std::string& textInButton) {
    if (Gamemanager* chat = Chat()) chat->textAnswer = textInButton;
    ChatSignIn::AnswerIntoProfile(dataType, textInButton);
}

void TextButton::TextSend() {
    const std::string text = SentText();
    if (platform::TextUtil::IsNullOrWhiteSpace(text)) return;
    if (Gamemanager* chat = Chat()) {
        chat->textAnswer = text;
        chat->RespuestaAbierta = 0;
    }
    ChatSignIn::UpdateProfile([&](GameUser& u) { u.LoQueTeMueve = text; });
}

void TextButton::TextSendApodo() {
    const std::string text = SentText();
    if (platform::TextUtil::IsNullOrWhiteSpace(text)) return;
    if (Gamemanager* chat = Chat()) {
        chat->textAnswer = text;
        chat->RespuestaAbierta = 1;
    }
    // Before the reply is looked up, so that the greeting names the student.
    ChatSignIn::UpdateProfile([&](GameUser& u) { u.Apodo = text; });
}

} // namespace halden::Lumo::chatbot
