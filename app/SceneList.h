#pragma once
// The app's scene list: every scene by name with its builder. Scene 0 opens at start-up.

#include "engine/core/Scene.h"

#include <vector>

namespace halden {

std::vector<engine::SceneDefinition> AppSceneList();

} // namespace halden
