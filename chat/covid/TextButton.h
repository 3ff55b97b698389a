#pragma once
// TextButton of the keyword chat: an answer button passes its label (setText), the sender of the
// text field passes the field's text as what moves the student (TextSend). Profile answers are
// kept as in the get-to-know-you chat (chat/ChatSignIn.h); without a student only the pending
// answer is set. A blank field sends nothing.

#include "chat/covid/TypeData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace halden::Lumo::chatbot::Covid {

class Gamemanager;

class TextButton : public engine::Component {
public:
    TextButton() = default;
    TextButton(const TextButton& o) : Component(o), inputText(o.inputText), inputField(o.inputField), textSave(o.textSave),
                                      dataType(o.dataType), gamemanager(o.gamemanager) {}
    const char* TypeName() const override { return "TextButton"; }

    engine::Ref<engine::Text> inputText;
    engine::Ref<engine::InputField> inputField;
    std::string textSave;  // carried; not read
    TypeData dataType = TypeData::Spam;
    engine::Ref<Gamemanager> gamemanager;

    void setText(const std::string& text);
    void TextSend();
    std::string SentText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Gamemanager* Chat();
    engine::ScopedConnection cloud_;
};

} // namespace halden::Lumo::chatbot::Covid
