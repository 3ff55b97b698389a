#pragma once

#include "engine/core/Scene.h"

namespace halden {

// "Demo Movimiento": a panel that slides in, stays a moment and slides out again, over and over,
// driven by an animator whose states start tweens; inside it an icon breathes, a square turns,
// a bar fills and empties, a chip changes colour and a sentence types itself. The caption
// under the panel names the animator's present state.
void BuildMotionDemoScene(engine::Scene& scene);

} // namespace halden
