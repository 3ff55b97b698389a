#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The disguised clock "02 Reloj": a plain clock screen. A tap on the clock opens a discreet PIN
// entry; the right PIN leads into the app.
void BuildClockScene(engine::Scene& scene);

} // namespace halden
