#pragma once
// ChatBubble: a chat bubble as tall as its text. The bubble's card is as wide as its text needs,
// up to `maxWidth`, and the bubble's own row as tall as the card, so that the chat's column
// places the next bubble right under it. It sizes itself again only when the text changed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace halden {

class ChatBubble : public engine::Component {
public:
    ChatBubble() = default;
    ChatBubble(const ChatBubble&) = default;
    const char* TypeName() const override { return "ChatBubble"; }

    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> card;
    float maxWidth = 760;
    float padding = 36;
    float minHeight = 110;

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override;

private:
    void Fit();
    std::string fitted_;
    bool done_ = false;
};

} // namespace halden
