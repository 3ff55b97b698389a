#pragma once
// ScaleAspectRatioFitter: scales an element up on wide screens. Every frame while checkWidth is
// set: without a canvas scaler it logs "Canvas scaler null"; on a screen wider than
// conditionWidthToMultiply pixels the scale (all three axes) becomes screen width ÷ the
// scaler's reference width − lessScale; otherwise 1.

#include "engine/core/Component.h"

namespace engine {
class CanvasScaler;
}

namespace halden {

class ScaleAspectRatioFitter : public engine::Component {
public:
    ScaleAspectRatioFitter() = default;
    ScaleAspectRatioFitter(const ScaleAspectRatioFitter&) = default;
    const char* TypeName() const override { return "ScaleAspectRatioFitter"; }

    bool checkWidth = true;
    bool checkHeight = false;  // has no effect
    float conditionWidthToMultiply = 2048;
    float lessScale = 1;
    engine::Ref<engine::CanvasScaler> canvasScaler;

protected:
    void Update() override;
};

} // namespace halden
