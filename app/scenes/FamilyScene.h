#pragma once

namespace engine {
class Scene;
}

namespace halden {

// "62 Familia": the family practice, its four activities opened from one list.
void BuildFamilyScene(engine::Scene& scene);

} // namespace halden
