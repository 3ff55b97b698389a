/*
 * Marks the target as filled on a drop, whatever was dropped; nothing here empties it again.
 */
#include "games/family/DragAndDrop1/Drop.h"

#include "games/family/DragAndDrop1/DragAndDrop.h"

namespace PracticaFamilia::DragAndDrop1 {

void Drop::Start() { dragAndDrop = engine::Ref<DragAndDrop>(engine::FindObjectOfType<DragAndDrop>()); }

void Drop::OnDrop(engine::PointerEventData&) { contenido = true; }

} // namespace PracticaFamilia::DragAndDrop1
