/*
 * Builds one tween sequence that swaps two cards, then exchanges the two references so that the
 * next Animate call runs the same swap with the roles reversed. The sequence goes on after Animate
 * returns, so its callbacks hold Refs and look the objects up again when they run.
 */
#include "shell/AnimationChangePages.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace halden {

namespace T = engine::Tweens;

void AnimationChangePages::Animate() {
    engine::RectTransform* back = rectTrasnformBack.Get();
    engine::RectTransform* front = rectTrasnformFront.Get();
    if (!back || !front) return;
    const float t = timePerAnimation;
    back->SetLocalScale({0.3f, 0.3f, 0.3f});
    // Six tweens of t seconds play in turn, so the default 0.3 gives a swap of 1.8 s.
    engine::Sequence::Create()
        .Append(T::DOScale(front, 1.1f, t))
        .Append(T::DOAnchorPos(front, upVector, t))
        .AppendCallback([f = engine::Ref<engine::RectTransform>(front)] {
            if (auto* r = f.Get()) r->GetObject()->SetAsFirstSibling();
        })
        .Append(T::DOScale(front, 0.3f, t))
        .Append(T::DOScale(back, 1.1f, t))
        .Append(T::DOAnchorPos(front, centerVector, t))
        .Append(T::DOScale(back, 1.0f, t))
        .AppendCallback([self = engine::Ref<AnimationChangePages>(this)] {
            AnimationChangePages* c = self.Get();
            if (!c) return;
            // The swap comes before the event, so listeners already see the new roles.
            std::swap(c->rectTrasnformBack, c->rectTrasnformFront);
            c->onComplete.Invoke();
        })
        .SetTarget(this);
}

} // namespace halden
