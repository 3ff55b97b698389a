#pragma once

#include "engine/core/Scene.h"

namespace halden {

// "Demo Fisica": balls fall from the top and a paddle at the bottom catches them. The paddle
// follows the pointer while it is held and otherwise goes after the lowest ball; a catch plays a
// short sound and counts, a ball that falls past counts as missed.
void BuildPhysicsDemoScene(engine::Scene& scene);

} // namespace halden
