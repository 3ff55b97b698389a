/*
 * Polls the toggle every frame and compares it with the last state announced; both flags start
 * false, so the first Update fires for either state.
 */
#include "assessment/OnToggleChanged.h"

namespace halden {

void OnToggleChanged::Update() {
    engine::Toggle* t = t_.Get();
    if (!t) return;
    if (t->isOn() && !toggleOnTriggered) {
        toggleOnTriggered = true;
        toggleOffTriggered = false;
        onToggleOn.Invoke();
    } else if (!t->isOn() && !toggleOffTriggered) {
        toggleOffTriggered = true;
        toggleOnTriggered = false;
        onToggleOff.Invoke();
    }
}

} // namespace halden
