/*
 * Keeps the process-wide scene list and turns scene switches and quitting into requests to the
 * current engine. A load by name is first resolved to an index in the list, then takes the same
 * path as a load by index. The list must therefore be set before a load by name can succeed.
 * Without a current engine, requests are dropped and queries answer null, empty, -1 or false.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A function-local static exists from its first use, even when that use comes from another
// static's initializer.
std::vector<SceneDefinition>& List() {
    static std::vector<SceneDefinition> list;
    return list;
}
Engine* Current() { return Engine::Current(); }
} // namespace

void SceneManager::SetSceneList(std::vector<SceneDefinition> scenes) { List() = std::move(scenes); }
const std::vector<SceneDefinition>& SceneManager::SceneList() { return List(); }
int SceneManager::SceneCount() { return int(List().size()); }

// With duplicate names the first entry wins.
int SceneManager::IndexOf(std::string_view name) {
    for (size_t i = 0; i < List().size(); ++i)
        if (List()[i].name == name) return int(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the scene list");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
    if (Engine* e = Current()) e->RequestSceneLoad(buildIndex, false, nullptr);
}

// Null means the name is unknown, so callers must check before using the operation; the index
// overload returns one even without an engine.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the scene list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (Engine* e = Current()) e->RequestSceneLoad(buildIndex, true, op);
    return op;
}

// With no active scene the index is -1 and nothing is requested.
void SceneManager::ReloadActiveScene() {
    int index = ActiveSceneIndex();
    if (index >= 0) LoadScene(index);
}

Scene* SceneManager::GetActiveScene() {
    Engine* e = Current();
    return e ? e->ActiveScene() : nullptr;
}

std::string SceneManager::ActiveSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->Name() : std::string();
}

int SceneManager::ActiveSceneIndex() {
    Scene* s = GetActiveScene();
    return s ? s->BuildIndex() : -1;
}

void SceneManager::Quit() {
    if (Engine* e = Current()) e->RequestQuit();
}

bool SceneManager::IsQuitRequested() {
    Engine* e = Current();
    return e && e->QuitRequested();
}

} // namespace engine
