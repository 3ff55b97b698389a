#pragma once
// CurrentPanelTracker: the stack of panels opened within one scene (oldest first).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace halden {

class CurrentPanelTracker : public engine::Component {
public:
    CurrentPanelTracker() : browsingPanels(std::make_shared<std::vector<engine::Ref<engine::Object>>>()) {}
    CurrentPanelTracker(const CurrentPanelTracker&) = default;
    const char* TypeName() const override { return "CurrentPanelTracker"; }
    int ExecutionOrder() const override { return -50; }

    using PanelList = std::shared_ptr<std::vector<engine::Ref<engine::Object>>>;
    // Shared so that SetBrowsingPanels makes the tracker work on the caller's list.
    PanelList browsingPanels;

    static CurrentPanelTracker* Instance();

    // More than one panel recorded.
    bool HasBrowsingPanel() const { return browsingPanels && browsingPanels->size() > 1; }
    void GoToPanel(engine::Object* panel);
    // The tracker works on `list` from now on (an empty list when null).
    void SetBrowsingPanels(PanelList list);
    void BackToPreviousPanel();

protected:
    void Awake() override;
};

} // namespace halden
