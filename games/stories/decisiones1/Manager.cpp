/*
 * Chooses between two element lists by respuestasCont: 0 or less takes the first, anything higher
 * the second, which ends the story.
 */
#include "games/stories/decisiones1/Manager.h"

namespace halden::lumo::decisiones1 {

void Manager::RevealCurrent() {
    using engine::TaskLifetime;
    if (respuestasCont <= 0) StartTask(Respuestas(), TaskLifetime::UntilDestroyed);
    else StartTask(Respuestas1(), TaskLifetime::UntilDestroyed);
}

engine::Task Manager::Respuestas() { return Reveal(elementosAparicion, false); }
engine::Task Manager::Respuestas1() { return Reveal(elementosAparicion1, true); }

} // namespace halden::lumo::decisiones1
