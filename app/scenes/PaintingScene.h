#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The painting game "70 Pintura": a line drawing on a textured surface, coloured by touch with
// the brush, the scratch tool, the eraser and the paint bucket; a palette, brush sizes, starting
// over and four drawings of our own.
void BuildPaintingScene(engine::Scene& scene);

} // namespace halden
