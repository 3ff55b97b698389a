#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The start-up scene: prepares the cloud, waits for a network, shows the sign-up choice or the
// signed-in panel (with the student's name, the way into the app and the name editor).
void BuildStartScene(engine::Scene& scene);

} // namespace halden
