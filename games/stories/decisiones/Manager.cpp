/*
 * Maps respuestasCont to one of three element lists and starts its timed reveal; only the last
 * list passes true to Reveal.
 */
#include "games/stories/decisiones/Manager.h"

namespace halden::lumo::decisiones {

void Manager::RevealCurrent() {
    using engine::TaskLifetime;
    // UntilDestroyed lets the task reach the end of Reveal, where the button is unlocked.
    if (respuestasCont <= 0) StartTask(Respuestas(), TaskLifetime::UntilDestroyed);
    else if (respuestasCont == 1) StartTask(Respuestas1(), TaskLifetime::UntilDestroyed);
    else StartTask(Respuestas2(), TaskLifetime::UntilDestroyed);
}

engine::Task Manager::Respuestas() { return Reveal(elementosAparicion, false); }
engine::Task Manager::Respuestas1() { return Reveal(elementosAparicion1, false); }
engine::Task Manager::Respuestas2() { return Reveal(elementosAparicion2, true); }

} // namespace halden::lumo::decisiones
