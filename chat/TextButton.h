#pragma once
// TextButton: an answer button of the get-to-know-you chat, or the send button of one of its two
// text fields. An answer button passes its own label (setText); the senders pass the field's
// text as the motivation (TextSend) or the nickname (TextSendApodo). Answers that describe the
// student are written into their profile (see ChatSignIn); the scene then calls the chat's
// enviar().
//
// A blank text field sends nothing and changes no profile field.

#include "chat/TypeData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace halden::Lumo::chatbot {

class Gamemanager;

class TextButton : public engine::Component {
public:
    TextButton() = default;
    TextButton(const TextButton& o) : Component(o), inputText(o.inputText), inputField(o.inputField), textSave(o.textSave),
                                      dataType(o.dataType), gamemanager(o.gamemanager) {}
    const char* TypeName() const override { return "TextButton"; }

    // The button's label, or the text field whose text is sent.
    engine::Ref<engine::Text> inputText;
    engine::Ref<engine::InputField> inputField;
    std::string textSave;  // carried; not read
    TypeData dataType = TypeData::Spam;
    engine::Ref<Gamemanager> gamemanager;

    void setText(const std::string& textInButton);
    void TextSend();
    void TextSendApodo();

    // What the button sends: the field's text, else the label's.
    std::string SentText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Gamemanager* Chat();
    engine::ScopedConnection cloud_;
};

} // namespace halden::Lumo::chatbot
