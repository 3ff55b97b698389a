#pragma once
// Scene: the root objects built by one scene builder. The engine keeps one active scene plus a
// scene of the objects kept across loads (DontDestroyOnLoad).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    // Root objects not pending destruction, in order.
    std::vector<Object*> RootObjects() const;
    // Whether its objects are live (awakened). While a builder runs the scene is not live yet:
    // objects are created hidden to the lifecycle and woken together when the builder returns.
    bool IsLive() const { return live_; }

private:
    friend class Object;
    friend class Engine;

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

// A scene builder creates the scene's objects, sets their authored values and wires events.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneDefinition {
    std::string name;
    SceneBuilder build;
};

// A background scene load. isDone turns true on a later frame, when the switch has happened. A
// load replaced by a later request before it happened ends too, when the switch that replaced it
// has happened (or when the engine shuts down first), marked `superseded`; so nothing waits on it
// for ever.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool superseded = false;
    // Once done: the build index of the scene the switch led to (-1 when none happened).
    int sceneIndex = -1;
};

} // namespace engine
