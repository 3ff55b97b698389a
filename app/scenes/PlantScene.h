#pragma once

namespace engine {
class Scene;
}

namespace halden {

// "60 Planta": the plant care game.
void BuildPlantScene(engine::Scene& scene);

} // namespace halden
