#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
class Button;
} // namespace engine

namespace halden {

// The exhaustion section's burnout test "23 Agotamiento": fifteen statements about the
// student's studies, each answered on a row of values from 0 ("Nunca") to 6 ("Todos los días"),
// then the grade and recommendation of each of its three factors.
void BuildBurnoutScene(engine::Scene& scene);

// The test's own panels ("Intro", "Test", "Results") over `parent`, as the exhaustion section
// holds them too: the introduction, the continue control that ends the series and the finish
// control of the results, for the screen to wire.
struct BurnoutTestParts {
    engine::Object* intro = nullptr;
    engine::Button* continuar = nullptr;
    engine::Button* finish = nullptr;
};
BurnoutTestParts BuildBurnoutTest(engine::Object* parent);

} // namespace halden
