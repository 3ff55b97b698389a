/*
 * Looks up the current scene loader on each call and forwards to it, keeping no pointer between
 * calls; both loads take the fading route.
 */
#include "shell/SceneLoaderCaller.h"

#include "shell/SceneLoader.h"

namespace halden {

void SceneLoaderCaller::LoadScene(const std::string& sceneName) {
    if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(sceneName);
}

void SceneLoaderCaller::LoadScene(const SceneArchiveAsset& archive) {
    if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(archive);
}

void SceneLoaderCaller::Quit() {
    if (SceneLoader* l = SceneLoader::Instance()) l->QuitGame();
}

} // namespace halden
