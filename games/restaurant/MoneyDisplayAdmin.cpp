/*
 * Plays the payment pop-up as one tween sequence on this object's own transform, about 2 seconds
 * in all (1 + 0.6 + 0.4).
 */
#include "games/restaurant/MoneyDisplayAdmin.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace halden {

void MoneyDisplayAdmin::ShowMoneyGained(engine::Vector3 worldStartPosition, int price, std::function<void()> onComplete) {
    // Finishing the old sequence first keeps two sequences from moving the same transform.
    // hasRunning_ keeps running_ from being asked before a first sequence exists.
    if (hasRunning_ && running_.IsActive()) running_.Kill(engine::TweenEnd::Complete);
    engine::Transform* self = GetTransform();
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(worldStartPosition);
        self->SetPosition({screen.x, screen.y, 0});
    }
    self->SetLocalScale({0, 0, 0});
    if (engine::Text* t = textMoney.Get()) t->text = "$" + std::to_string(price);
    // Without a counter the target is the pop-up's own position, so it grows and shrinks in place
    // and onComplete still runs.
    engine::Vector3 target = self->position();
    if (engine::RectTransform* counter = targetPos.Get()) target = counter->position();
    running_ = engine::Tweens::NewSequence();
    running_.Append(engine::Tweens::DOScale(self, 1.0f, kGrowSeconds).SetEase(engine::Ease::InOutBounce))
        .Append(engine::Tweens::DOMove(self, target, kFlySeconds))
        .Append(engine::Tweens::DOScale(self, 0.0f, kShrinkSeconds))
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
    hasRunning_ = true;
}

} // namespace halden
