#pragma once
// The services of input and the user interface, created together: the input system (samples the
// frame's input), the event system (routes the pointer to the interface) and the layout system
// (lays out before drawing). EngineServices adds them to every engine.

#include <memory>
#include <vector>

namespace engine {

class EngineSystem;

void AddUiServices(std::vector<std::unique_ptr<EngineSystem>>& systems);

} // namespace engine
