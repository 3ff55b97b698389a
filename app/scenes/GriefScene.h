#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The grief comic "81 Duelo": its pages one at a time with a next button, then activities to
// remember a loved one (each one finished takes a button away), with the helplines at hand.
void BuildGriefScene(engine::Scene& scene);

} // namespace halden
