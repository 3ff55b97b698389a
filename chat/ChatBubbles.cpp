/*
 * Copies a hidden template into a chat list, fills its label and shows it.
 */
#include "chat/ChatBubbles.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace halden {

using namespace engine;

Object* ChatBubbles::Append(const Component& chat, Object* templ, Object* list, const std::string* text) {
    if (!templ || !list) return nullptr;
    Object* copy = Object::Instantiate(templ, chat.GetTransform()->position(), Quaternion::Identity());
    copy->SetParent(list, false);
    if (text)
        if (Text* label = copy->GetComponentInChildren<Text>(true)) label->SetText(*text);
    // Shown last, so a ChatBubble enabled with the copy measures the final text.
    copy->SetActive(true);
    return copy;
}

} // namespace halden
