#pragma once
// BaseAvatarElementSetter: what the avatar screen's list items and colour swatches share: which
// indicator event they react to (reaching the middle of their list, or a tap) and the way to the
// avatar they dress.

#include "shell/BasePageIndicator.h"
#include "engine/core/Component.h"

namespace halden {

class AvatarCustomizingHandler;

class BaseAvatarElementSetter : public engine::Component {
public:
    BaseAvatarElementSetter() = default;
    BaseAvatarElementSetter(const BaseAvatarElementSetter&) = default;

    TypeCallEvent eventType = TypeCallEvent::onClick;

protected:
    // The avatar of the screen (nullptr when the screen shows none).
    static AvatarCustomizingHandler* Avatar();
    BasePageIndicator* Indicator() const { return GetComponent<BasePageIndicator>(); }
};

} // namespace halden
