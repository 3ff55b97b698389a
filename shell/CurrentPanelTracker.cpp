/*
 * Keeps a stack of opened panels: GoToPanel records and shows one, BackToPreviousPanel hides the
 * newest. The tracker that woke last is the one Instance returns.
 */
#include "shell/CurrentPanelTracker.h"

namespace halden {

namespace {
engine::Ref<CurrentPanelTracker> instance;
}

CurrentPanelTracker* CurrentPanelTracker::Instance() { return instance.Get(); }

void CurrentPanelTracker::Awake() { instance = this; }

void CurrentPanelTracker::GoToPanel(engine::Object* panel) {
    if (!panel) return;
    browsingPanels->emplace_back(panel);
    panel->SetActive(true);
}

void CurrentPanelTracker::SetBrowsingPanels(PanelList list) {
    // A null list becomes an empty one because the other methods dereference it unchecked.
    browsingPanels = list ? std::move(list) : std::make_shared<std::vector<engine::Ref<engine::Object>>>();
}

void CurrentPanelTracker::BackToPreviousPanel() {
    if (browsingPanels->empty()) return;
    engine::Ref<engine::Object> last = browsingPanels->back();
    browsingPanels->pop_back();
    if (engine::Object* p = last.Get()) p->SetActive(false);
}

} // namespace halden
