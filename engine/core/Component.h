#pragma once
// Component: a behaviour attached to an Object. The engine calls its lifecycle hooks; the order
// of those calls is written down once, in the table at the top of engine/core/Engine.cpp.
//
//   Awake        once, when its object is first active in the hierarchy (a component added to an
//                object that is built hidden gets its Awake when the object is first shown)
//   OnEnable     every time it becomes active and enabled (object shown, or `SetEnabled(true)`)
//   Start        once, before its first Update (never inside the call that showed it)
//   FixedUpdate  every physics step (0.02 s of scaled time; none while the time scale is 0)
//   Update       every frame while active and enabled
//   LateUpdate   every frame, after every Update and the tasks of the frame
//   OnDisable    every time it stops being active and enabled
//   OnDestroy    once, when it or its object is destroyed (only if it had its Awake)
//
// Messages: a component can publish named operations (`AddMessage("ActiveAnimation",
// &Self::ActiveAnimation)`) that Object::SendMessage, Invoke and InvokeRepeating call by name.

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Transform;
class RectTransform;

class Component : public Identified {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object* GetObject() const { return object_; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    // Destroy() was asked for it (or its object) without a delay: until the end of the frame it
    // still exists, but look-ups (GetComponent, FindObjectOfType) skip it, as they skip objects.
    bool IsPendingDestroy() const { return pendingDestroy_ || destroyed_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lower runs earlier, in every phase (Awake, OnEnable of a loaded scene, Start, Update ...).
    // Managers that others use in their own Awake return a negative value.
    virtual int ExecutionOrder() const { return 0; }
    virtual const char* TypeName() const;

    // ---- tasks (see Task.h) ----
    TaskHandle StartTask(Task task, TaskLifetime lifetime = TaskLifetime::UntilHidden);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    // ---- named operations, delayed calls ----
    template <class T>
    void AddMessage(std::string name, void (T::*method)()) {
        messages_[std::move(name)] = [method](Component& self, std::optional<int>) { (static_cast<T&>(self).*method)(); };
    }
    template <class T>
    void AddMessage(std::string name, void (T::*method)(int)) {
        messages_[std::move(name)] = [method](Component& self, std::optional<int> arg) {
            (static_cast<T&>(self).*method)(arg.value_or(0));
        };
    }
    bool HasMessage(std::string_view name) const;
    // Calls the named operation; false when this component has none by that name.
    bool CallMessage(std::string_view name, std::optional<int> argument = std::nullopt);

    // Calls the named operation `delay` seconds of scaled time from now (at the earliest on the
    // next frame). Delayed calls go on while the object is hidden and end with the component.
    void Invoke(std::string name, float delay);
    void InvokeRepeating(std::string name, float delay, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // ---- lookups on the same object ----
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    friend class Object;
    friend class Engine;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    Object* object_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;     // OnDestroy ran or is pending
    bool pendingDestroy_ = false;  // Destroy() asked without a delay
    std::unordered_map<std::string, std::function<void(Component&, std::optional<int>)>> messages_;

    // Engine-side transitions (they check and update the flags above).
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
};

} // namespace engine
