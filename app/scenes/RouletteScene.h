#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The activity roulette "51 Ruleta": the student spins a wheel (tapping it or the button under
// it) and, when it stops, the pointer shows a suggestion of something to do today.
void BuildRouletteScene(engine::Scene& scene);

} // namespace halden
