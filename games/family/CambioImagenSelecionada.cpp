/*
 * Sets the picture before opening the panel that shows it; room has to be 0 to 3, the indexes of
 * opciones.
 */
#include "games/family/CambioImagenSelecionada.h"

#include "engine/ui/Image.h"

namespace halden {

void CambioImagenSelecionada::Show(size_t room) {
    if (engine::Image* image = imagenActual.Get()) image->sprite = opciones[room];
    if (panelHabitacion) panelHabitacion->SetActive(true);
}

void CambioImagenSelecionada::Volver() {
    if (panelHabitacion) panelHabitacion->SetActive(false);
}

} // namespace halden
