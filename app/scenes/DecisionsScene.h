#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The decision stories "82 Decisiones": a list of situations; in each, the student asks for the
// possible responses, revealed group by group, and ends with open questions to think about.
void BuildDecisionsScene(engine::Scene& scene);

} // namespace halden
