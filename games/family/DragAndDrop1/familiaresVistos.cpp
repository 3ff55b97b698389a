/*
 * Enables the continue button once every listed target is filled; an empty list passes, and
 * nothing here disables the button again.
 */
#include "games/family/DragAndDrop1/familiaresVistos.h"

#include "engine/ui/Button.h"
#include "games/family/DragAndDrop1/Drop.h"

namespace PracticaFamilia::DragAndDrop1 {

void familiaresVistos::checkedFamiliar() {
    estado = true;
    for (const auto& familiar : familiares) {
        Drop* drop = familiar ? familiar->GetComponent<Drop>() : nullptr;
        estado = drop && drop->contenido;
        // Stopping keeps the false; otherwise a later filled target would overwrite it.
        if (!estado) break;
    }
    if (estado)
        if (engine::Button* button = continuar.Get()) button->interactable = true;
}

} // namespace PracticaFamilia::DragAndDrop1
