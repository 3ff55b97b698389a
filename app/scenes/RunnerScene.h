#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The runner game "Runner": the figure catches falling stars (motivation) and dodges bombs; the
// motivation sets how fast the journey goes, and the journey must end before the countdown does.
void BuildRunnerScene(engine::Scene& scene);

} // namespace halden
