/*
 * Each enable starts a task that waits, then deactivates the object it belongs to.
 */
#include "games/kit/DisableByTime.h"

#include "engine/core/Object.h"

namespace halden {

void DisableByTime::OnEnable() { StartTask(HideLater()); }

engine::Task DisableByTime::HideLater() {
    co_await engine::WaitForSeconds(timeDisable);
    GetObject()->SetActive(false);
}

} // namespace halden
