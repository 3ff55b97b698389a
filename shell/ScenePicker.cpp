#include "shell/ScenePicker.h"

#include "core/Constants.h"
#include "shell/SceneLoader.h"
#include "platform/SettingsStore.h"

namespace halden {

void ScenePicker::Pick() {
    auto& store = platform::SettingsStore::Instance();
    isIncognito_ = !store.GetString(Constants::KeyPin, "").empty() && store.GetInt(Constants::KeyIncognito, 0) == 1;
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(isIncognito_ ? relojScene : menuScene);
}

} // namespace halden
