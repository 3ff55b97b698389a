#pragma once
// Engine: the frame loop, the scenes, the scheduler of tasks and delayed calls, deferred
// destruction. One engine exists at a time (the app's, or a test harness's); Engine::Current()
// reaches it. The order of everything that happens in a frame is the table at the top of
// Engine.cpp.
//
// The frame time, the task scheduler and the main-thread queue are the process's, and the
// engine that is alive owns them: it starts time and tasks afresh, and clears all three when it
// goes. A second engine while one is alive would take them from the first, so it is refused (the
// constructor throws std::logic_error) rather than let the first one's clock jump.

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Object;
class Component;

// Engine services (input, physics, tweens, layout, rendering, audio) hook into the frame here.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                 // sample input, send pointer notices
    virtual void OnPhysicsStep(float step) {} // after the FixedUpdate calls of each step
    virtual void OnAfterUpdate() {}           // tweens
    virtual void OnLateFrame() {}             // layout, redraw marks
    virtual void OnDraw() {}                  // rendering
    virtual void OnSceneUnloading() {}        // before the old scene's objects are disabled
    virtual void OnSceneLoaded() {}           // after the new scene is awakened
    // Whether the service has work for the next frame whatever the input (running tweens): the
    // window loop does not wait while one says so.
    virtual bool WantsFrame() const { return false; }
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
};

class Engine {
public:
    // Without a clock the engine uses the steady clock. Throws std::logic_error while another
    // engine is alive.
    explicit Engine(std::unique_ptr<FrameClock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Disables and destroys every object (the active scene, then the kept ones) while the engine
    // services still exist; objects that callbacks create meanwhile go the same way, until none is
    // left. A background load still pending ends as superseded. The destructor does it too;
    // idempotent.
    void Shutdown();

    // Systems are not owned; remove them before they die.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Builds scene `index` of the scene list at once (start-up), without waiting for a frame.
    void LoadSceneNow(int index);
    // Builds a scene from a builder at once, outside the scene list (tests, tools).
    Scene* LoadSceneNow(std::string name, const SceneBuilder& builder);

    // Runs one frame: time from the clock, then every phase of the table in Engine.cpp.
    void RunFrame();

    FrameClock& Clock() { return *clock_; }

    // ---- resting while nothing changes (the window loop; the harness steps frames as it likes) ----
    // Asks for a frame within `seconds` of real time (0: the next one) although nothing may have
    // changed on screen: something moves without a visible step every frame, or will change then
    // (a blinking caret, a clock's minute). Requests last until the next frame begins.
    static void RequestFrame(double seconds = 0);
    // Real seconds until a frame is due: 0 when work waits for the next frame (queued main-thread
    // work, tasks waiting for a frame or a condition, a scene load, a service's WantsFrame, a
    // request of 0), else the time to the earliest delayed call, timed wait, delayed destroy or
    // requested frame; nullopt when nothing is due and only input can change anything.
    std::optional<double> SecondsUntilDue() const;
    // After the loop waited: the real time since the last frame counts as passed (scaled and
    // unscaled time go on, so timers come due), while the next frame lasts one ordinary frame.
    void ResumeAfterWait();
    bool QuitRequested() const { return quitRequested_; }

    Scene* ActiveScene() const { return active_.get(); }
    Scene* PersistentScene() const { return persistent_.get(); }
    // The scene that new root objects join: the one being built, else the active scene.
    Scene* TargetScene();
    bool IsBuildingScene() const { return buildingDepth_ > 0; }

    // ---- used by Object and SceneManager ----
    void RequestSceneLoad(int index, bool async, std::shared_ptr<AsyncOperation> op);
    void RequestQuit() { quitRequested_ = true; }
    void ScheduleDestroy(Object* object, float delay);
    void ScheduleDestroy(Component* component, float delay);

    // Awakens `objects` (already attached, their subtrees about to become active) the way a
    // loaded scene is: every Awake and OnEnable in execution order, then tree order. Used by scene
    // loads and by every other path that shows a subtree (SetActive, Instantiate, SetParent).
    static void AwakenTree(const std::vector<Object*>& objects);

    // The components on the active objects of the loaded scenes that are not going (pre-order over
    // the active scene, then the objects kept across loads; each object's in the order they were
    // added), enabled or not. Collected again only after the tree changed (TreeVersion). The list
    // is a snapshot: a callback that changes the tree while someone walks it does not disturb the
    // walk.
    std::shared_ptr<const std::vector<Component*>> LiveComponents() const;

private:
    struct PendingDestroy {
        uint64_t objectOrComponent;  // instance id
        bool isObject;
        Handle handle;
        double due;      // scaled time
        int64_t frame;   // the frame that asked
    };
    struct PendingLoad {
        int index = -1;
        bool async = false;
        int64_t frame = 0;
        std::shared_ptr<AsyncOperation> op;
        // Background loads this one replaced: they end when it does.
        std::vector<std::shared_ptr<AsyncOperation>> superseded;
    };

    void BuildScene(int index, const std::string& name, const SceneBuilder& builder);
    void UnloadActiveScene();
    // Returns whether there was anything left to destroy.
    bool DisableAndDestroyAll(Scene& scene);
    static void SetFlagsPreOrder(Object* o, std::vector<Object*>& active);
    void RunFixedSteps();
    void RunStarts();
    void ProcessDestroys();
    void ProcessSceneLoad();
    // The components a frame phase runs: enabled and not destroyed, in execution order, then tree
    // order. Kept like LiveComponents.
    std::shared_ptr<const std::vector<Component*>> ActiveComponents() const;
    void CollectComponents() const;
    void DestroyNow(Object* object);
    void DestroyNow(Component* component);

    std::unique_ptr<FrameClock> clock_;
    double lastClock_ = 0;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int buildingDepth_ = 0;
    std::vector<PendingDestroy> destroys_;
    std::optional<PendingLoad> pendingLoad_;
    bool quitRequested_ = false;
    std::optional<double> frameRequest_;  // unscaled time a frame was asked for
    mutable uint64_t componentsVersion_ = 0;  // the TreeVersion the two lists below belong to
    mutable std::shared_ptr<const std::vector<Component*>> liveComponents_;
    mutable std::shared_ptr<const std::vector<Component*>> activeComponents_;

    friend class Object;
};

} // namespace engine
