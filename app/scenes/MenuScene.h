#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The home menu "01 Menu": the cover and help panels once per run, the student's greeting and
// progress, the incognito button and the back button.
void BuildMenuScene(engine::Scene& scene);

} // namespace halden
