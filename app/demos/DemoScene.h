#pragma once

#include "engine/core/Scene.h"

namespace halden {

// "Demo": one of each interface element working together (a title, a picture, a button that
// counts taps, a switch, a slider with its value, a text field and a scrolling list of 20 rows),
// to try the interface with the mouse and the keyboard and to see it in the screen tour.
void BuildDemoScene(engine::Scene& scene);

} // namespace halden
