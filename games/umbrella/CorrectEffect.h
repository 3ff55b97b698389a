#pragma once
// CorrectEffect: the umbrella game's "well done" over the cloud. The game only shows it; each
// time it is shown it pops up (its scale from 0.6 to 1 in 0.25 s) and hides itself again
// `seconds` later.

#include "engine/core/Component.h"

namespace halden {

class CorrectEffect : public engine::Component {
public:
    CorrectEffect() = default;
    CorrectEffect(const CorrectEffect&) = default;
    const char* TypeName() const override { return "CorrectEffect"; }

    float seconds = 0.8f;

    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace halden
