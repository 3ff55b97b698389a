/*
 * Sets the scroll bar once, in Start, and does nothing without one.
 */
#include "games/stories/decisiones/DEcisiones.h"

#include "engine/ui/Scrollbar.h"

namespace halden::lumo::decisiones {

void DEcisiones::Start() {
    if (engine::Scrollbar* b = bar.Get()) b->SetValue(1);
}

} // namespace halden::lumo::decisiones
