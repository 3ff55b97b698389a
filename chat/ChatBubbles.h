#pragma once
// ChatBubbles: how the chats add a bubble. A copy of a hidden template is made at the chat's own
// place, upright, moved into the chat's list (appended after the bubbles before it) and shown,
// with `text` in the first label among its children when given.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace halden {

class ChatBubbles {
public:
    ChatBubbles() = delete;
    static engine::Object* Append(const engine::Component& chat, engine::Object* templ, engine::Object* list, const std::string* text);
};

} // namespace halden
