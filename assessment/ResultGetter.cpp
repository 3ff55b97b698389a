/*
 * On start, looks for the name left in Result among the authored panels, enables the first match
 * with its parents and passes the resulting list to the tracker.
 */
#include "assessment/ResultGetter.h"

#include "assessment/Result.h"
#include "engine/core/Object.h"
#include "shell/CurrentPanelTracker.h"

#include <memory>

namespace halden {

void ResultGetter::Start() {
    const std::string& name = Result::PanelName();
    if (name.empty() || enableablePanels.empty()) return;
    CurrentPanelTracker::PanelList list;
    for (const auto& ref : enableablePanels) {
        ParentEnabler* enabler = ref.Get();
        if (enabler && enabler->GetObject()->name == name) {
            list = std::make_shared<std::vector<engine::Ref<engine::Object>>>(enabler->EnableGOAndParents());
            break;
        }
    }
    // If no panel matched, list is still null here and the tracker receives that null.
    if (CurrentPanelTracker* tracker = CurrentPanelTracker::Instance()) tracker->SetBrowsingPanels(list);
}

} // namespace halden
