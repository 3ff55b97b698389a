#pragma once
// Recorrido: the runner's journey. Every frame it grows by the frame time × escalaDeTiempo
// (journey units a second, set by the motivation bands of Move) and its slider shows it; the
// student wins when it reaches recorridoTotal before the countdown ends.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace halden::runner {

class Recorrido : public engine::Component {
public:
    Recorrido() = default;
    Recorrido(const Recorrido&) = default;
    const char* TypeName() const override { return "Recorrido"; }
    // The journey first runs before the player, whose first run then sets the opening rate (10).
    int ExecutionOrder() const override { return -10; }

    int recorridoTotal = 2000;
    int escalaDeTiempo = 1;
    engine::Ref<engine::Slider> recorrido;
    float tiempoActual = 0;
    float tiempoSegundos = 0;

protected:
    void Start() override;
    void Update() override;
};

} // namespace halden::runner
