#pragma once
// The app's scene list: every scene by name with its builder. Scene 0 opens at start-up.

#include "engine/core/Scene.h"

#include <vector>

namespace halden {

// The engine's demonstration scenes are listed only in development runs (--dev).
enum class DemoScenes { Exclude, Include };

std::vector<engine::SceneDefinition> AppSceneList(DemoScenes demos = DemoScenes::Exclude);

} // namespace halden
