/*
 * Turns the wheel with a tween whose completion callback sets still, and uses rotating_ to refuse
 * a second spin in the meantime.
 */
#include "games/kit/Roulette.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "platform/system/Random.h"

namespace halden {

void Roulette::Roatate() {
    if (rotating_ || !rouletteOptions) return;
    rotating_ = true;
    // The upper bound is excluded, hence the + 1 that lets 899 come up.
    const int angle = platform::Random::Shared().RangeInt(kMinDegrees, kMaxDegrees + 1);
    engine::Ref<Roulette> self(this);
    engine::Tweens::DORotate(rouletteOptions.Get(), {0, 0, float(angle)}, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .OnComplete([self] {
            if (Roulette* r = self.Get()) r->Still();
        });
}

void Roulette::Still() {
    still = true;
    rotating_ = false;
}

} // namespace halden
