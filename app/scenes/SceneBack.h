#pragma once
// The back arrow of a scene with panels over it (a notepad, a form, a help page): a press closes
// the top-most panel that is shown, whoever opened it; with none shown, it leaves the scene.

#include <functional>
#include <vector>

namespace engine {
class Object;
}

namespace halden {

class ButtonBack;

// `panels` from the bottom to the top (the last one shown is closed first); `leave` runs when
// none is shown; `closed` (optional) runs after the arrow closed a panel.
void BackClosesPanels(ButtonBack* back, std::vector<engine::Object*> panels, std::function<void()> leave,
                      std::function<void(engine::Object*)> closed = {});

} // namespace halden
