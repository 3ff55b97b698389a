/*
 * Shows the listed buttons, then hides them from the front, with pg as the next index.
 */
#include "games/comics/BtnManagerDuelo.h"

#include "engine/core/Object.h"

namespace halden {

using namespace engine;

void BtnManagerDuelo::Start() {
    for (const Ref<Object>& b : buttonsActivate)
        if (Object* o = b.Get()) o->SetActive(true);
}

void BtnManagerDuelo::ActividadTerminada() {
    // Further calls change nothing once pg reaches the end.
    if (AllDone()) return;
    if (Object* o = buttonsActivate[size_t(pg)].Get()) o->SetActive(false);
    ++pg;
}

} // namespace halden
