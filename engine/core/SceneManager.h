#pragma once
// The scene list and scene switching.
//
// LoadScene() asks for a switch; it happens at the end of the current frame: every object of the
// old scene (except those kept across loads) gets OnDisable, then is destroyed (OnDestroy); then
// the new scene is built and awakened (every Awake and OnEnable before any Start). Code after a
// load request goes on in the old scene. LoadSceneAsync() switches at the end of the next frame
// and reports done from then on. The time scale is not reset by loads.

#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
public:
    static void SetSceneList(std::vector<SceneDefinition> scenes);
    static const std::vector<SceneDefinition>& SceneList();
    static int SceneCount();
    // -1 when there is no such scene.
    static int IndexOf(std::string_view name);

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static void ReloadActiveScene();

    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    static int ActiveSceneIndex();

    // Asks the app to close at the end of the frame.
    static void Quit();
    static bool IsQuitRequested();
};

} // namespace engine
