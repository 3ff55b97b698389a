#include "chat/covid/TextButton.h"

#include "chat/ChatSignIn.h"
#include "chat/covid/Gamemanager.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/text/TextUtil.h"

namespace halden::Lumo::chatbot::Covid {

using namespace engine;
using chatbot::ChatSignIn;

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

void TextButton::setText(const std::string& text) {
    if (Gamemanager* chat = Chat()) chat->textAnswer = text;
    ChatSignIn::AnswerIntoProfile(dataType, text);
}

void TextButton::TextSend() {
    const std::string text = SentText();
    if (platform::TextUtil::IsNullOrWhiteSpace(text)) return;
    if (Gamemanager* chat = Chat()) chat->textAnswer = text;
    ChatSignIn::UpdateProfile([&](GameUser& u) { u.LoQueTeMueve = text; });
}

} // namespace halden::Lumo::chatbot::Covid
