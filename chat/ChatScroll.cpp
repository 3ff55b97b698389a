/*
 * Watches the list's child count and holds the view at the bottom for three frames after a change.
 */
#include "chat/ChatScroll.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace halden {

using namespace engine;

void ChatScroll::LateUpdate() {
    ScrollRect* s = scroll.Get();
    if (!s || !s->content) return;
    const size_t count = s->content->GetObject()->Children().size();
    // A removed bubble also changes the count and restarts the scroll.
    if (count != bubbles_) {
        bubbles_ = count;
        framesLeft_ = 3;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        if (s->verticalNormalizedPosition() > 0.0001f) s->SetVerticalNormalizedPosition(0);
    }
}

} // namespace halden
