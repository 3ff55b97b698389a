/*
 * Copies one app-wide flag to both panels and then clears it, so a later Start finds it false and
 * hides them.
 */
#include "shell/MenuHome.h"

#include "core/SavedWhileAppOpen.h"

namespace halden {

namespace {
engine::Ref<MenuHome> instance;
}

MenuHome* MenuHome::Instance() { return instance.Get(); }

void MenuHome::Awake() { instance = this; }

void MenuHome::Start() {
    const bool show = SavedWhileAppOpen::ShowCoverPanels();
    if (auto* p = portada.Get()) p->SetActive(show);
    if (auto* a = ayuda.Get()) a->SetActive(show);
    SavedWhileAppOpen::ShowCoverPanels() = false;
}

} // namespace halden
