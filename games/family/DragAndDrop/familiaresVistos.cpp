/*
 * Polls the Drop flags of the relatives. An empty reference or an object without a Drop counts as
 * unseen and holds the panel back.
 */
#include "games/family/DragAndDrop/familiaresVistos.h"

#include "games/family/DragAndDrop/Drop.h"

namespace PracticaFamilia::DragAndDrop {

void familiaresVistos::checkedFamiliar() {
    estado = true;
    for (const auto& familiar : familiares) {
        Drop* drop = familiar ? familiar->GetComponent<Drop>() : nullptr;
        estado = drop && drop->visto;
        if (!estado) break;
    }
    // Checked every frame, so a panel hidden elsewhere opens again once all are seen.
    if (estado && reflexion && !reflexion->ActiveSelf()) reflexion->SetActive(true);
}

} // namespace PracticaFamilia::DragAndDrop
