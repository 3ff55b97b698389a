/*
 * Sets the time scale to 0 at Start when pauseOnAwake is set.
 */
#include "shell/AutoPause.h"

#include "engine/core/Time.h"

namespace halden {

void AutoPause::Start() {
    if (pauseOnAwake) engine::Time::SetTimeScale(0);
}

} // namespace halden
