#pragma once

#include "engine/core/Scene.h"

namespace halden {

// "40 Avatar": the student dresses and colours an avatar, saves it to their cloud record and
// takes a picture of it.
void BuildAvatarScene(engine::Scene& scene);

} // namespace halden
