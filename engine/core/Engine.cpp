#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TreeVersion.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

// =================================================================================================
// The frame, in order. This table is the contract every component and engine service relies on;
// tests/engine/LifecycleTest.cpp checks it with a recording component.
//
//  #  phase              what runs
//  1  time               frameCount + 1; the real delta from the clock (at most maximumDeltaTime);
//                        deltaTime = real delta × timeScale; time and unscaledTime advance
//  2  main-thread queue  worker completions and future continuations, in posting order (a task
//                        awaiting a future resumes here)
//  3  input              engine services' OnInput (pointer, touch, keys, UI notices)
//  4  starts             Start of every component that is active and enabled, has had its Awake and
//                        has not started yet
//  5  physics steps      0..n steps of fixedDeltaTime (0.02 s) of scaled time: the scaled time not
//                        yet stepped is caught up, several steps in a long frame, none while the
//                        time scale is 0. Per step: FixedUpdate, engine services' OnPhysicsStep
//                        (contacts, triggers), then tasks waiting for a physics step
//  6  starts             again, for components shown during 2, 3 or 5
//  7  Update
//  8  after update       engine services' OnAfterUpdate (tweens)
//  9  delayed calls,     Invoke/InvokeRepeating that are due, in the order they were asked; then
//     then tasks         tasks waiting for a frame, for seconds, for real seconds, for a condition
//                        or for another task, in the order the tasks were started. A wait never
//                        ends in the frame that began it.
// 10  LateUpdate
// 11  late frame         engine services' OnLateFrame (layout)
// 12  draw               engine services' OnDraw
// 13  end of frame       tasks waiting for the end of the frame (the frame is drawn by now)
// 14  destroys           due Destroy requests, in request order: the subtree's OnDisable, then
//                        OnDestroy (only for components that had their Awake), then freed
// 15  scene switch       a requested load: the old scene's objects (not those kept across loads)
//                        get OnDisable, then OnDestroy, and are freed (objects their callbacks
//                        create meanwhile go the same way, round after round, until none is new);
//                        the new scene is built, then every Awake and OnEnable of it runs (see
//                        AwakenTree); its Starts come in phase 4 of the next frame. A load request
//                        replaces one not yet done; the replaced one's operation ends with this one
//
// Order of components within a phase: ExecutionOrder() ascending, then tree order (the active
// scene's roots in order, then the objects kept across loads; each object before its children,
// siblings in sibling order), then the order the components were added to their object.
//
// Activation inside a callback is synchronous (Object::SetActive, Instantiate, SetParent): the shown
// subtree's Awake (first time) and OnEnable run before the call returns, in the same order as for a
// loaded scene (execution order, then tree order); its Starts come at the next starts phase (6 of
// this frame, or 4 of the next when it was shown after phase 6).
// =================================================================================================

namespace engine {

namespace {
Engine* current = nullptr;

// Unloading repeats while callbacks keep creating objects; past this many rounds the newest ones
// are no longer woken, so the unload ends.
constexpr int kMaxUnloadRounds = 64;
} // namespace

Engine::Engine(std::unique_ptr<FrameClock> clock) : clock_(std::move(clock)) {
    if (current)
        throw std::logic_error("Another Engine is alive: only one may exist at a time (it owns the frame time, the "
                               "tasks and the main-thread queue). Destroy the first one before creating another.");
    if (!clock_) clock_ = std::make_unique<SteadyFrameClock>();
    current = this;
    Time::Reset();
    lastClock_ = clock_->NowSeconds();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
    MainThread::MarkCurrentThreadAsMain();
}

Engine::~Engine() {
    Shutdown();
    TaskScheduler::Get().Reset();
    MainThread::Clear();
    Time::Reset();
    if (current == this) current = nullptr;
}

void Engine::Shutdown() {
    if (pendingLoad_) {
        // It will never happen: whoever waits on it is told so.
        PendingLoad load = std::move(*pendingLoad_);
        pendingLoad_.reset();
        if (load.op) load.superseded.push_back(std::move(load.op));
        for (auto& op : load.superseded) {
            op->isDone = true;
            op->superseded = true;
        }
    }
    if (active_)
        for (auto* s : std::vector(systems_)) s->OnSceneUnloading();
    // The active scene first, then the kept objects, with the same callbacks. The active scene
    // stays until the end: objects that callbacks create meanwhile join it and go in a later round.
    bool any = true;
    for (int round = 0; any; ++round) {
        if (round == kMaxUnloadRounds) {
            LogError("Objects kept creating objects while the engine shut down; the newest ones are not woken");
            if (active_) active_->live_ = false;
            persistent_->live_ = false;
        }
        any = false;
        if (active_) any |= DisableAndDestroyAll(*active_);
        any |= DisableAndDestroyAll(*persistent_);
    }
    active_.reset();
    persistent_->roots_.clear();
    persistent_->live_ = true;
    TreeVersion::Bump();
    TaskScheduler::Get().Reset();
}

Engine* Engine::Current() { return current; }

void Engine::AddSystem(EngineSystem* system) {
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

Scene* Engine::TargetScene() { return building_ ? building_ : active_.get(); }

// ---- the frame ----

void Engine::RunFrame() {
    auto& t = Time::Mutable();
    double now = clock_->NowSeconds();
    double real = std::clamp(now - lastClock_, 0.0, double(t.maximumDeltaTime));
    lastClock_ = now;
    t.frameCount += 1;
    t.unscaledDeltaTime = float(real);
    t.deltaTime = float(real * t.timeScale);
    t.time += t.deltaTime;
    t.unscaledTime += real;
    frameRequest_.reset();

    MainThread::Drain();
    for (auto* s : std::vector(systems_)) s->OnInput();
    RunStarts();
    RunFixedSteps();
    RunStarts();
    // Each walk holds its snapshot: a callback that changes the tree gets a new list for later walks.
    for (const auto components = ActiveComponents(); Component* c : *components)
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    for (auto* s : std::vector(systems_)) s->OnAfterUpdate();
    TaskScheduler::Get().ResumeFrame();
    for (const auto components = ActiveComponents(); Component* c : *components)
        if (c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    for (auto* s : std::vector(systems_)) s->OnLateFrame();
    for (auto* s : std::vector(systems_)) s->OnDraw();
    TaskScheduler::Get().ResumeEndOfFrame();
    ProcessDestroys();
    ProcessSceneLoad();
}

void Engine::RunStarts() {
    const auto components = ActiveComponents();
    for (Component* c : *components)
        if (!c->started_ && c->awoken_ && c->IsActiveAndEnabled()) c->RunStart();
}

void Engine::RunFixedSteps() {
    auto& t = Time::Mutable();
    t.fixedAccumulator += t.deltaTime;
    // A small tolerance so that 0.02 s frames step exactly once despite float sums.
    const double eps = 1e-7;
    while (t.timeScale > 0 && t.fixedAccumulator + eps >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        const auto components = ActiveComponents();
        for (Component* c : *components)
            if (c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        for (auto* s : std::vector(systems_)) s->OnPhysicsStep(t.fixedDeltaTime);
        TaskScheduler::Get().ResumeAfterFixedStep();
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::CollectComponents() const {
    std::vector<Object*> objects;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (auto& r : s->roots_) r->CollectPreOrder(objects, false);
    }
    auto live = std::make_shared<std::vector<Component*>>();
    auto active = std::make_shared<std::vector<Component*>>();
    bool anyOrder = false;
    for (Object* o : objects)
        for (auto& c : o->components_) {
            if (!c->IsPendingDestroy()) live->push_back(c.get());
            if (c->destroyed_ || !c->enabled_) continue;
            active->push_back(c.get());
            anyOrder |= c->ExecutionOrder() != 0;
        }
    if (anyOrder)
        std::stable_sort(active->begin(), active->end(),
                         [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    liveComponents_ = std::move(live);
    activeComponents_ = std::move(active);
    componentsVersion_ = TreeVersion::Current();
}

std::shared_ptr<const std::vector<Component*>> Engine::LiveComponents() const {
    if (!liveComponents_ || componentsVersion_ != TreeVersion::Current()) CollectComponents();
    return liveComponents_;
}

std::shared_ptr<const std::vector<Component*>> Engine::ActiveComponents() const {
    if (!activeComponents_ || componentsVersion_ != TreeVersion::Current()) CollectComponents();
    return activeComponents_;
}

// ---- awakening ----

void Engine::AwakenTree(const std::vector<Object*>& roots) {
    std::vector<Object*> active;
    for (Object* r : roots) SetFlagsPreOrder(r, active);
    TreeVersion::Bump();
    std::vector<std::pair<Ref<Component>, Component*>> comps;
    for (Object* o : active)
        for (auto& c : o->components_) comps.emplace_back(Ref<Component>(c.get()), c.get());
    std::stable_sort(comps.begin(), comps.end(),
                     [](auto& a, auto& b) { return a.second->ExecutionOrder() < b.second->ExecutionOrder(); });
    for (auto& [ref, raw] : comps) {
        Component* c = ref.Get();
        if (!c || !c->object_->activeInHierarchy_) continue;
        c->RunAwake();
        if (ref.Get() && c->object_->activeInHierarchy_) c->RunEnable();
    }
}

void Engine::SetFlagsPreOrder(Object* o, std::vector<Object*>& active) {
    // Only the flags: the callbacks run afterwards, in execution order, across the whole tree.
    o->activeInHierarchy_ = o->activeSelf_ && !o->dying_ && o->ParentActive();
    if (!o->activeInHierarchy_) return;
    active.push_back(o);
    for (auto& c : o->children_) SetFlagsPreOrder(c.get(), active);
}

// ---- destruction ----

void Engine::ScheduleDestroy(Object* object, float delay) {
    if (!object || object->dying_) return;
    if (delay <= 0) {
        std::vector<Object*> subtree;
        object->CollectSubtree(subtree);
        for (Object* o : subtree) o->pendingDestroy_ = true;
        TreeVersion::Bump();
    }
    destroys_.push_back({object->GetInstanceId(), true, object->GetHandle(), Time::time() + std::max(0.0f, delay), Time::frameCount()});
}

void Engine::ScheduleDestroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    // Look-ups skip it from now on, as they skip an object asked to go (the transform cannot go on
    // its own: that request is refused when it comes due).
    const Object* o = component->object_;
    if (delay <= 0 && !(o && o->components_.front().get() == component)) {
        component->pendingDestroy_ = true;
        TreeVersion::Bump();
    }
    destroys_.push_back({component->GetInstanceId(), false, component->GetHandle(), Time::time() + std::max(0.0f, delay),
                         Time::frameCount()});
}

void Engine::ProcessDestroys() {
    // Callbacks may ask for more destroys; those that are due go in this same pass.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<PendingDestroy> due;
        const double now = Time::time();
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) (d.due <= now + 1e-9 ? due : later).push_back(d);
        destroys_ = std::move(later);
        if (due.empty()) return;
        for (auto& d : due) {
            Identified* target = Registry::Resolve(d.handle);
            if (!target) continue;
            if (d.isObject) DestroyNow(static_cast<Object*>(target));
            else DestroyNow(static_cast<Component*>(target));
        }
    }
}

void Engine::DestroyNow(Object* object) {
    if (object->dying_) return;
    std::vector<Object*> subtree;
    object->CollectSubtree(subtree);
    std::vector<Ref<Object>> refs;
    for (Object* o : subtree) {
        o->dying_ = true;
        o->pendingDestroy_ = true;
        refs.emplace_back(o);
    }
    TreeVersion::Bump();
    // 1: hidden (OnDisable, tasks stop), parents first.
    object->UpdateActiveInHierarchy();
    // 2: OnDestroy, parents first.
    for (auto& r : refs)
        if (Object* o = r.Get())
            for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->RunDestroy();
    // 3: freed.
    if (Object* o = refs.front().Get()) {
        std::unique_ptr<Object> owned = o->DetachFromParent();
        owned.reset();
    }
}

void Engine::DestroyNow(Component* component) {
    Object* o = component->object_;
    if (o && o->components_.front().get() == component) {
        LogError("The transform of " + o->name + " cannot be destroyed on its own; destroy the object");
        return;
    }
    component->RunDestroy();
    if (!o) return;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        TreeVersion::Bump();
    }
}

// ---- scenes ----

void Engine::RequestSceneLoad(int index, bool async, std::shared_ptr<AsyncOperation> op) {
    if (index < 0 || index >= SceneManager::SceneCount()) {
        LogError("Scene with build index " + std::to_string(index) + " couldn't be loaded: it is not in the scene list");
        return;
    }
    PendingLoad next{index, async, Time::frameCount(), std::move(op), {}};
    if (pendingLoad_) {
        // The earlier request never happens; whoever waits on it hears when this one has.
        next.superseded = std::move(pendingLoad_->superseded);
        if (pendingLoad_->op) next.superseded.push_back(std::move(pendingLoad_->op));
    }
    pendingLoad_ = std::move(next);
}

void Engine::ProcessSceneLoad() {
    if (!pendingLoad_) return;
    if (pendingLoad_->async && pendingLoad_->frame >= Time::frameCount()) {
        if (pendingLoad_->op) pendingLoad_->op->progress = 0.9f;
        return;
    }
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    const auto& def = SceneManager::SceneList()[load.index];
    BuildScene(load.index, def.name, def.build);
    auto finish = [&](AsyncOperation& op, bool superseded) {
        op.progress = 1;
        op.isDone = true;
        op.superseded = superseded;
        op.sceneIndex = load.index;
    };
    if (load.op) finish(*load.op, false);
    for (auto& op : load.superseded) finish(*op, true);
}

void Engine::UnloadActiveScene() {
    if (!active_) return;
    for (auto* s : std::vector(systems_)) s->OnSceneUnloading();
    DisableAndDestroyAll(*active_);
    active_.reset();
    TreeVersion::Bump();
}

bool Engine::DisableAndDestroyAll(Scene& scene) {
    // NOTE: callbacks may create objects (an OnDisable that spawns something). They join this
    // scene and are woken like any other, so they must get their OnDisable and OnDestroy too
    // (a collider among them would otherwise stay in the physics world after it is freed):
    // repeat until a round finds nothing new.
    bool any = false;
    for (int round = 0;; ++round) {
        std::vector<Ref<Object>> fresh;
        for (auto& r : scene.roots_) {
            std::vector<Object*> subtree;
            r->CollectSubtree(subtree);
            for (Object* o : subtree) {
                if (o->dying_) continue;
                o->dying_ = true;
                o->pendingDestroy_ = true;
                fresh.emplace_back(o);
            }
        }
        TreeVersion::Bump();
        if (fresh.empty()) return any;
        any = true;
        if (round == kMaxUnloadRounds) {
            LogError("Objects kept creating objects while " + scene.Name() + " was unloaded; the newest ones are not woken");
            scene.live_ = false;
        }
        // Every object is disabled first (parents first: pre-order), then every one destroyed.
        for (auto& r : fresh)
            if (Object* o = r.Get()) o->UpdateActiveInHierarchy();
        for (auto& ref : fresh)
            if (Object* o = ref.Get())
                for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->RunDestroy();
    }
}

void Engine::BuildScene(int index, const std::string& name, const SceneBuilder& builder) {
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(name, index);
    TreeVersion::Bump();
    building_ = active_.get();
    ++buildingDepth_;
    if (builder) builder(*active_);
    --buildingDepth_;
    building_ = nullptr;
    active_->live_ = true;
    AwakenTree(active_->RootObjects());
    for (auto* s : std::vector(systems_)) s->OnSceneLoaded();
}

void Engine::LoadSceneNow(int index) {
    assert(index >= 0 && index < SceneManager::SceneCount());
    const auto& def = SceneManager::SceneList()[index];
    BuildScene(index, def.name, def.build);
}

Scene* Engine::LoadSceneNow(std::string name, const SceneBuilder& builder) {
    BuildScene(SceneManager::IndexOf(name), name, builder);
    return active_.get();
}

// ---- resting ----

void Engine::RequestFrame(double seconds) {
    Engine* e = current;
    if (!e) return;
    const double at = Time::unscaledTime() + std::max(0.0, seconds);
    e->frameRequest_ = e->frameRequest_ ? std::min(*e->frameRequest_, at) : at;
}

std::optional<double> Engine::SecondsUntilDue() const {
    if (MainThread::PendingCount() > 0 || pendingLoad_) return 0.0;
    for (auto* s : systems_)
        if (s->WantsFrame()) return 0.0;
    const auto& t = Time::Mutable();
    std::optional<double> due = TaskScheduler::Get().SecondsUntilDue();
    auto earliest = [&](double seconds) { due = due ? std::min(*due, seconds) : seconds; };
    if (frameRequest_) earliest(*frameRequest_ - t.unscaledTime);
    if (t.timeScale > 0)
        for (const auto& d : destroys_) earliest((d.due - t.time) / t.timeScale);
    if (due && *due < 0) due = 0.0;
    return due;
}

void Engine::ResumeAfterWait() {
    auto& t = Time::Mutable();
    const double now = clock_->NowSeconds();
    const double frame = 1.0 / 60.0;
    const double waited = now - lastClock_ - frame;
    if (waited <= 0) return;
    t.unscaledTime += waited;
    t.time += waited * t.timeScale;
    lastClock_ += waited;
}

} // namespace engine
