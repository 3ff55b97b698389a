#pragma once
// GeneradorPunto: the runner's spawner. Two timed sequences on scaled time (so nothing comes
// while the game is frozen), each running while `putos` is set:
//   points  wait 1 to 4 whole seconds, then a point from a template drawn from puntosGenerador
//   bombs   wait obstaculoMini to obstaculoMax - 1 whole seconds, then a bomb from BomaGenerador1
// Items appear at z = 0, at a random x across `area`'s bounds, at its top edge. GeneradorPausa
// clears `putos`: each sequence still spawns the item it is waiting for, then ends.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class Object;
} // namespace engine

namespace halden::runner {

class GeneradorPunto : public engine::Component {
public:
    GeneradorPunto() = default;
    GeneradorPunto(const GeneradorPunto&) = default;
    const char* TypeName() const override { return "GeneradorPunto"; }

    std::vector<engine::Ref<engine::Object>> puntosGenerador;
    bool putos = true;
    bool bomba = true;
    std::vector<engine::Ref<engine::Object>> BomaGenerador1;
    int obstaculoMini = 3;
    int obstaculoMax = 7;
    engine::Vector2 screenXY{};
    engine::Ref<engine::BoxCollider2D> area;

    void GeneradorPausa() { putos = false; }

protected:
    void Start() override;

private:
    void spawnPunto();
    void spawnBomb();
    void Spawn(const std::vector<engine::Ref<engine::Object>>& templates);
    engine::Task PuntosGen();
    engine::Task BombaGen();
};

} // namespace halden::runner
