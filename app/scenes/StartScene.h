#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The start-up scene. Its screens arrive with the sign-in flow; until then it is the app's
// background.
void BuildStartScene(engine::Scene& scene);

} // namespace halden
