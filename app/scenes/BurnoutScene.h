#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The exhaustion section's burnout test "23 Agotamiento": fifteen statements about the
// student's studies, each answered on a row of values from 0 ("Nunca") to 6 ("Todos los días"),
// then the grade and recommendation of each of its three factors.
void BuildBurnoutScene(engine::Scene& scene);

} // namespace halden
