/*
 * Appends the input, event and layout systems to the caller's list, in that order, and gives the
 * list their ownership.
 */
#include "engine/ui/UiServices.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void AddUiServices(std::vector<std::unique_ptr<EngineSystem>>& systems) {
    systems.push_back(std::make_unique<InputSystem>());
    systems.push_back(std::make_unique<EventSystem>());
    systems.push_back(std::make_unique<LayoutSystem>());
}

} // namespace engine
