#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The couple challenge "83 Reto en pareja": two people read five clues together and set the five
// sliders of a lock before a countdown ends; smoke comes out in the last five seconds, and a lost
// round can be tried again.
void BuildCoupleScene(engine::Scene& scene);

} // namespace halden
