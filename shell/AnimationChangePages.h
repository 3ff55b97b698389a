#pragma once
// AnimationChangePages: the two-card swap. With t = timePerAnimation, the back card is scaled to
// 0.3 at once, then one after the other: the front card grows to 1.1; it moves to upVector and,
// arrived, is drawn behind the other cards; it shrinks to 0.3; the back card grows to 1.1; the
// front card moves to centerVector; the back card settles at 1. Then the cards swap roles and
// onComplete is invoked.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace halden {

class AnimationChangePages : public engine::Component {
public:
    AnimationChangePages() = default;
    AnimationChangePages(const AnimationChangePages&) = default;
    const char* TypeName() const override { return "AnimationChangePages"; }

    engine::Ref<engine::RectTransform> rectTrasnformBack;
    engine::Ref<engine::RectTransform> rectTrasnformFront;
    engine::Vector2 upVector{0, 500};
    engine::Vector2 centerVector{0, -700};
    float timePerAnimation = 0.3f;
    engine::Event<> onComplete;

    void Animate();
};

} // namespace halden
