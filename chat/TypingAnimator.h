#pragma once
// TypingAnimator: the typing text of the chats, the cinematics and the comics (see
// shell/TypingText.h for how a run types). When it first runs it asks the cloud service to
// prepare itself, as every chat element does, so that a chat opened on its own still reaches the
// student's cloud record.

#include "shell/TypingText.h"

namespace halden {

class TypingAnimator : public TypingText {
public:
    TypingAnimator() = default;
    TypingAnimator(const TypingAnimator&) = default;
    const char* TypeName() const override { return "TypingAnimator"; }

protected:
    void Start() override;
};

} // namespace halden
