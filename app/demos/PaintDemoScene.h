#pragma once

#include "engine/core/Scene.h"

namespace halden {

// "Demo Pintura": a blank drawing on a textured quad in the world. Taps and drags on it paint
// coloured dots where the camera's ray through the pointer meets it (through the texture
// coordinate of the hit); a row of colour buttons chooses the colour and a button starts over.
void BuildPaintDemoScene(engine::Scene& scene);

} // namespace halden
