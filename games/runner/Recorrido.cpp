/*
 * Accumulates scaled frame time in tiempoSegundos, which Scene compares with recorridoTotal to
 * decide the win. At rate 10, the default 2000 units take 200 seconds.
 */
#include "games/runner/Recorrido.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace halden::runner {

using namespace engine;

void Recorrido::Start() {
    if (Slider* s = recorrido.Get()) {
        s->minValue = 0;
        s->maxValue = float(recorridoTotal);
        s->SetValue(tiempoSegundos);
    }
    tiempoSegundos = 0;
    escalaDeTiempo = 1;
}

void Recorrido::Update() {
    tiempoSegundos += Time::deltaTime() * float(escalaDeTiempo);
    if (Slider* s = recorrido.Get()) s->SetValue(tiempoSegundos);
}

} // namespace halden::runner
