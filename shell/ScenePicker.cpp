/*
 * Combines two stored settings into one choice, keeps it for IsIncognito() and asks the scene
 * loader for the matching scene; without a loader only the flag changes.
 */
#include "shell/ScenePicker.h"

#include "core/Constants.h"
#include "shell/SceneLoader.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

bool ScenePicker::IncognitoStored() {
    auto& store = platform::SettingsStore::Instance();
    // Both must hold: a stored 1 with an empty PIN still leads to the menu.
    return !store.GetString(Constants::KeyPin, "").empty() && store.GetInt(Constants::KeyIncognito, 0) == 1;
}

void ScenePicker::Pick() {
    isIncognito_ = IncognitoStored();
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(isIncognito_ ? relojScene : menuScene);
}

} // namespace halden
