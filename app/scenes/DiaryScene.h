#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The private diary "20 Diario": the notes as cards in a scrolling list, the notepad that writes
// and changes them, the notebook whose pages turn by dragging, and a help panel while nothing is
// saved.
void BuildDiaryScene(engine::Scene& scene);

} // namespace halden
