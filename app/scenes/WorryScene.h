#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The worry section "24 Preocupacion": reflective questions answered in writing (kept only on
// screen), two guided audios ("Recordar para descansar", "Tan liviano como nube") downloaded from
// the address of the setting worry.audioBaseUrl (by default the app's own files, served on the
// loopback address), rating the emotion again, and the closing question.
void BuildWorryScene(engine::Scene& scene);

} // namespace halden
