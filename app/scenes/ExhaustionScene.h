#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The exhaustion section "31 Agotamiento seccion": three activities on one screen, the burnout
// test, the recommendation chat "Y ahora ¿qué hago?" (open once the test is done in this visit)
// and the keyword chat "Organizándome", with a way to the contacts and helplines.
void BuildExhaustionScene(engine::Scene& scene);

} // namespace halden
