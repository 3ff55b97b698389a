#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The tips menu "13 Consejos": small things a student can do for sleep, study, body and calm, the
// helplines for a moment when it is too much, and the way to the self-assessments of the home
// menu.
void BuildTipsScene(engine::Scene& scene);

} // namespace halden
