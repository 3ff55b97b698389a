/*
 * Fits a chat bubble to its text when it is enabled, then checks each late update for changed
 * text.
 */
#include "chat/ChatBubble.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace halden {

using namespace engine;

void ChatBubble::LateUpdate() {
    // An empty label equals the initial fitted_, so done_ is what forces its first fit.
    if (Text* t = label.Get(); t && (!done_ || t->text != fitted_)) Fit();
}

void ChatBubble::Fit() {
    Text* t = label.Get();
    RectTransform* c = card.Get();
    if (!t || !c) return;
    RectTransform* textRect = t->GetRectTransform();
    const float inner = maxWidth - 2 * padding;
    // Width comes first because wrapped height depends on it. By default 760 - 72 leaves 688; text
    // 300 wide gives a 374 card.
    textRect->sizeDelta = {inner, textRect->sizeDelta.y};
    const float width = std::min(inner, t->preferredWidth() + 2) + 2 * padding;
    textRect->sizeDelta = {width - 2 * padding, textRect->sizeDelta.y};
    const float height = std::max(minHeight, t->preferredHeight() + 2 * padding);
    textRect->sizeDelta = {width - 2 * padding, height - 2 * padding};
    c->sizeDelta = {width, height};
    if (RectTransform* row = GetRectTransform()) row->sizeDelta = {row->sizeDelta.x, height};
    fitted_ = t->text;
    done_ = true;
}

} // namespace halden
