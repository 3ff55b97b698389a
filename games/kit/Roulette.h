#pragma once
// Roulette: the wheel of the activity roulette. Roatate (the wheel's button) spins it to a whole
// angle from 300 to 899 degrees, the whole way round, in 3 seconds; a tap while it turns does
// nothing. When it stops it is `still` until the pointer (TriangleRoulette) reads it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace halden {

class Roulette : public engine::Component {
public:
    Roulette() = default;
    Roulette(const Roulette&) = default;
    const char* TypeName() const override { return "Roulette"; }

    static constexpr float kTurnSeconds = 3;
    static constexpr int kMinDegrees = 300;
    static constexpr int kMaxDegrees = 899;

    engine::Ref<engine::RectTransform> rouletteOptions;
    bool still = false;

    void Roatate();
    bool Rotating() const { return rotating_; }

private:
    void Still();

    bool rotating_ = false;
};

} // namespace halden
