#pragma once

namespace engine {
class Scene;
}

namespace halden {

// "61 Tristeza": the sadness sorting game.
void BuildSadnessScene(engine::Scene& scene);

} // namespace halden
