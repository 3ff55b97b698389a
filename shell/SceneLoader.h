#pragma once
// SceneLoader: every scene switch goes through the loader of the current scene: by name or by
// index, at once or behind a fade, with an optional loading panel. It also remembers the scene
// left last (the target of the device's back key), carries one pending action across a switch,
// pauses and resumes the app's time and closes the app.
//
// Loading sequence (a loading panel is configured): fade animator on; nameLastScene = the scene
// shown now; background load; if it is not done at once, show the panel and wait a frame.
// Without a loading panel the switch is immediate and nameLastScene is left alone.
// Fade sequence: set the animator's "fadeOut" trigger, wait 1 s of scaled time, then LoadScene.
// Without a fade animator nothing is loaded.

#include "shell/SceneArchive.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
}

namespace halden {

class SceneLoader : public engine::Component {
public:
    SceneLoader() = default;
    SceneLoader(const SceneLoader&) = default;
    const char* TypeName() const override { return "SceneLoader"; }
    // Others use the loader in their own Awake and Start (the scene picker, pending actions).
    int ExecutionOrder() const override { return -100; }

    engine::Ref<engine::Object> panelLoading;
    engine::Ref<engine::Animator> anim;
    bool disableAnimationOnAwake = false;
    int currentSceneIndex = 0;

    // The loader of the scene shown now (a scene without a loader leaves the previous one, which
    // then reads as absent once its scene is gone).
    static SceneLoader* Instance();
    static std::string& nameLastScene();

    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneIndex);
    void LoadFirstScene() { LoadScene(0); }
    void LoadNextScene() { LoadScene(currentSceneIndex + 1); }
    void LoadPreviousScene() { LoadScene(currentSceneIndex - 1); }
    void ReloadScene() { LoadScene(currentSceneIndex); }
    void LoadLastScene();
    void LoadSceneWithFade(const std::string& sceneName);
    void LoadSceneWithFade(const SceneArchiveAsset& archive);
    void SetActionAndLoadScene(const std::string& sceneName, std::function<void()> action);
    void QuitGame();
    int GetSceneIndex() const;
    std::string GetSceneName() const;

    // Time scale 0 becomes 1; anything else becomes 0.
    static void SwitchPause();

protected:
    void Awake() override;
    void Start() override;

private:
    void StartLoading(int index);
};

} // namespace halden
