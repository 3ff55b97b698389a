#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The PIN creator "03 Crear PIN": four digits typed twice, the result popup and the explanation
// of incognito mode once the PIN is saved.
void BuildPinScene(engine::Scene& scene);

} // namespace halden
