/*
 * Brings scene loads together in StartLoading, which checks the index and then either loads at
 * once or runs LoadingSequence. Names are turned into indexes first, and the fade forms wait and
 * then join the same path. StaticMethods::action carries a callback over the switch:
 * SetActionAndLoadScene stores it and the next loader's Start runs it.
 */
#include "shell/SceneLoader.h"

#include "shell/StaticMethods.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace halden {

namespace {
engine::Ref<SceneLoader> instance;

engine::Task LoadingSequence(SceneLoader* self, int index) {
    if (engine::Animator* a = self->anim.Get()) a->SetEnabled(true);
    // Recorded before the load starts, while the old scene is still the active one; LoadLastScene
    // reads it back.
    SceneLoader::nameLastScene() = engine::SceneManager::ActiveSceneName();
    auto op = engine::SceneManager::LoadSceneAsync(index);
    if (op && !op->isDone) {
        if (engine::Object* panel = self->panelLoading.Get()) panel->SetActive(true);
        co_await engine::NextFrame();
    }
}

// Takes the name by value, since the task goes on after the caller's string may be gone.
engine::Task FadeSequence(SceneLoader* self, std::string sceneName) {
    engine::Animator* a = self->anim.Get();
    if (!a) co_return;
    a->SetTrigger("fadeOut");
    co_await engine::WaitForSeconds(1.0f);
    self->LoadScene(sceneName);
}
} // namespace

SceneLoader* SceneLoader::Instance() { return instance.Get(); }

// A function-local static, so the name outlives each scene's loader.
std::string& SceneLoader::nameLastScene() {
    static std::string name;
    return name;
}

void SceneLoader::Awake() { instance = this; }

void SceneLoader::Start() {
    if (disableAnimationOnAwake)
        if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
    // The callback is taken out and the slot cleared before the call, so it runs once and can
    // store a new action without that being wiped.
    auto pending = std::move(StaticMethods::action());
    StaticMethods::action() = nullptr;
    if (pending) pending();
    // LoadNextScene and LoadPreviousScene count from this value; on the last scene the + 1 is out
    // of range and StartLoading refuses it.
    currentSceneIndex = engine::SceneManager::ActiveSceneIndex();
}

void SceneLoader::StartLoading(int index) {
    if (index < 0 || index >= engine::SceneManager::SceneCount()) {
        engine::LogError("There is no scene with index " + std::to_string(index));
        return;
    }
    if (!panelLoading.Get()) {
        engine::SceneManager::LoadScene(index);
        return;
    }
    StartTask(LoadingSequence(this, index), engine::TaskLifetime::UntilDestroyed);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    const int index = engine::SceneManager::IndexOf(sceneName);
    if (index < 0) {
        engine::LogError("Scene '" + sceneName + "' couldn't be loaded: it is not in the scene list");
        return;
    }
    StartLoading(index);
}

void SceneLoader::LoadScene(int sceneIndex) { StartLoading(sceneIndex); }

void SceneLoader::LoadLastScene() {
    // Passes a copy, as LoadingSequence overwrites the static name that LoadScene would otherwise
    // hold by reference.
    if (!nameLastScene().empty()) LoadScene(std::string(nameLastScene()));
}

void SceneLoader::LoadSceneWithFade(const std::string& sceneName) {
    StartTask(FadeSequence(this, sceneName), engine::TaskLifetime::UntilDestroyed);
}

void SceneLoader::LoadSceneWithFade(const SceneArchiveAsset& archive) {
    if (archive) LoadSceneWithFade(archive->NameScene());
}

void SceneLoader::SetActionAndLoadScene(const std::string& sceneName, std::function<void()> action) {
    StaticMethods::action() = std::move(action);
    LoadSceneWithFade(sceneName);
}

void SceneLoader::QuitGame() { engine::SceneManager::Quit(); }

int SceneLoader::GetSceneIndex() const { return engine::SceneManager::ActiveSceneIndex(); }
std::string SceneLoader::GetSceneName() const { return engine::SceneManager::ActiveSceneName(); }

void SceneLoader::SwitchPause() { engine::Time::SetTimeScale(engine::Time::timeScale() == 0 ? 1.0f : 0.0f); }

} // namespace halden
