/*
 * Activates a chain of objects from the inside out, then reverses the list. If the starting object
 * itself carries LastParent nothing is shown, yet Result's panel name is still reset.
 */
#include "assessment/ParentEnabler.h"

#include "assessment/LastParent.h"
#include "assessment/Result.h"

#include <algorithm>

namespace halden {

std::vector<engine::Ref<engine::Object>> ParentEnabler::EnableGOAndParents() {
    std::vector<engine::Ref<engine::Object>> list;
    for (engine::Object* o = GetObject(); o && !o->GetComponent<LastParent>(); o = o->Parent()) {
        o->SetActive(true);
        list.emplace_back(o);
    }
    Result::ResetPanelName();
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace halden
