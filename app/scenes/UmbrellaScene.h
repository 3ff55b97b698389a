#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The umbrella game "71 Sombrillas": a rain cloud shows a mood in its colour; the student drags
// the umbrella of the same colour, labelled with the mood's answer, into the rain. Eleven right
// umbrellas clear the sky.
void BuildUmbrellaScene(engine::Scene& scene);

} // namespace halden
