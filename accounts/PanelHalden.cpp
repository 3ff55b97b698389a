/*
 * Waits the set delay after being enabled, then looks for the configured marker in the current
 * student's e-mail and raises one of two events.
 */
#include "accounts/PanelHalden.h"

#include "core/CurrentUserData.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/system/Config.h"

namespace halden {

namespace {
engine::Task CheckAfter(PanelHalden* self, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    self->Check();
}
} // namespace

void PanelHalden::OnEnable() { StartTask(CheckAfter(this, delayTime)); }

void PanelHalden::Check() {
    const auto& user = CurrentUserData::CurrentGameUser();
    // Without a signed-in student neither event is raised, so a listener must not count on getting
    // an answer.
    if (!user) {
        engine::Log("PARA USAR LA VERIFICACION DE HALDEN NECESITA ESTAR LEGADO");
        return;
    }
    const std::string marker = platform::Config::Instance().GetString("institution.mailMarker", "halden");
    if (user->userEmail.find(marker) != std::string::npos) onIsHaldenUser.Invoke();
    else onNoHaldenUser.Invoke();
}

} // namespace halden
