#pragma once
// LayoutSystem: the engine service that runs the frame's layout pass (LayoutRebuilder::RebuildAll)
// in the late frame phase, after LateUpdate and before drawing.

#include "engine/core/Engine.h"

namespace engine {

class LayoutSystem final : public EngineSystem {
public:
    int Order() const override { return -50; }  // before other late-frame services
    void OnLateFrame() override;
};

} // namespace engine
