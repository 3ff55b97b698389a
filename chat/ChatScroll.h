#pragma once
// ChatScroll: keeps a chat's scroll view at its newest bubble. When the list gains a bubble it
// scrolls to the end for a few frames (the column lays the new bubble out on the next ones); a
// student who scrolls back up meanwhile stays where they are until the next bubble comes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstddef>

namespace engine {
class ScrollRect;
} // namespace engine

namespace halden {

class ChatScroll : public engine::Component {
public:
    ChatScroll() = default;
    ChatScroll(const ChatScroll&) = default;
    const char* TypeName() const override { return "ChatScroll"; }

    engine::Ref<engine::ScrollRect> scroll;

protected:
    void LateUpdate() override;

private:
    size_t bubbles_ = 0;
    int framesLeft_ = 0;
};

} // namespace halden
