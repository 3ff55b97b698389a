/*
 * Requests the menu scene with an action that looks up MenuHome and shows its panelTests when it
 * runs, not at the request.
 */
#include "moods/TipsToDoMenu.h"

#include "engine/core/Object.h"
#include "shell/MenuHome.h"
#include "shell/SceneLoader.h"

namespace halden {

void TipsToDoMenu::LoadSceneAndEnableTestsPanel() {
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) return;
    loader->SetActionAndLoadScene("01 Menu", [] {
        if (MenuHome* home = MenuHome::Instance())
            if (home->panelTests) home->panelTests->SetActive(true);
    });
}

} // namespace halden
