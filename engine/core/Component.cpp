/*
 * Keeps a component's lifecycle flags and turns changes of state into hook calls. Each Run method
 * checks its flag and sets it before calling the hook, so repeated or nested requests do nothing.
 * Engine drives these transitions when it wakes a tree, runs starts or destroys, while SetEnabled
 * triggers the enable pair itself. Tasks and delayed calls go to TaskScheduler with this component
 * as owner, which lets destruction end them together.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TreeVersion.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

// The copy belongs to no object and its lifecycle flags start afresh, so it gets its own Awake and
// Start. The message table can be copied because its handlers receive the component as an
// argument.
Component::Component(const Component& other)
    : Identified(other), cloner_(other.cloner_), enabled_(other.enabled_), messages_(other.messages_) {}

Component::~Component() {
    // Engine caches raw component pointers; a new version makes its next request rebuild the
    // lists.
    TreeVersion::Bump();
    TaskScheduler::Get().StopOwnedBy(this, false);
    TaskScheduler::Get().CancelAllOf(this);
}

Transform* Component::GetTransform() const { return object_ ? object_->GetTransform() : nullptr; }
RectTransform* Component::GetRectTransform() const { return object_ ? object_->GetRectTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string none;
    return object_ ? object_->name : none;
}

const char* Component::TypeName() const {
    // Demangled once per type and kept for the run.
    thread_local std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info& ti = typeid(*this);
    auto it = names.find(&ti);
    if (it == names.end()) {
        int status = 0;
        char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
        std::string n = status == 0 && d ? d : ti.name();
        std::free(d);
        // Keeps what follows the last "::", so "engine::Component" becomes "Component".
        if (auto pos = n.rfind("::"); pos != std::string::npos) n = n.substr(pos + 2);
        it = names.emplace(&ti, n).first;
    }
    return it->second.c_str();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    TreeVersion::Bump();
    // Before Awake only the flag changes; Engine::AwakenTree calls RunEnable after RunAwake, which
    // then reads it.
    if (!object_ || !object_->ActiveInHierarchy() || !awoken_) return;
    if (enabled) RunEnable();
    else RunDisable();
}

// ---- lifecycle transitions ----

void Component::RunAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    // Awake may have disabled the component or hidden its object, hence the fresh check. The
    // component must already be attached.
    if (enableCalled_ || destroyed_ || !enabled_ || !object_->ActiveInHierarchy()) return;
    enableCalled_ = true;
    OnEnable();
}

void Component::RunDisable() {
    // OnDisable runs only to close an earlier OnEnable.
    if (!enableCalled_) return;
    enableCalled_ = false;
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // Must precede setting destroyed_, so that OnDisable still sees a component not marked
    // destroyed.
    RunDisable();
    destroyed_ = true;
    TreeVersion::Bump();
    TaskScheduler::Get().StopOwnedBy(this, false);
    TaskScheduler::Get().CancelAllOf(this);
    if (awoken_) OnDestroy();
}

// ---- tasks ----

TaskHandle Component::StartTask(Task task, TaskLifetime lifetime) {
    // Other lifetimes may start while hidden, but none after destruction, including from
    // OnDestroy.
    if (destroyed_ || (lifetime == TaskLifetime::UntilHidden && !(object_ && object_->ActiveInHierarchy()))) {
        // A task cannot start on a hidden object: it would be stopped by the hiding anyway.
        LogWarning(std::string("A task cannot start on the hidden object ") + Name());
        return {};
    }
    return TaskScheduler::Get().Start(std::move(task), this, lifetime);
}

void Component::StopTask(TaskHandle handle) { TaskScheduler::Get().Stop(handle.id); }
void Component::StopAllTasks() { TaskScheduler::Get().StopOwnedBy(this, false); }

// ---- messages ----

bool Component::HasMessage(std::string_view name) const { return messages_.find(std::string(name)) != messages_.end(); }

// With no argument given, a handler taking an int receives 0.
bool Component::CallMessage(std::string_view name, std::optional<int> argument) {
    auto it = messages_.find(std::string(name));
    if (it == messages_.end()) return false;
    auto fn = it->second;  // the call may replace the table entry
    fn(*this, argument);
    return true;
}

void Component::Invoke(std::string name, float delay) { TaskScheduler::Get().Invoke(this, std::move(name), delay, -1); }
void Component::InvokeRepeating(std::string name, float delay, float repeatRate) {
    TaskScheduler::Get().Invoke(this, std::move(name), delay, repeatRate);
}
void Component::CancelInvoke(std::string_view name) { TaskScheduler::Get().CancelInvoke(this, name, false); }
void Component::CancelInvoke() { TaskScheduler::Get().CancelInvoke(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return TaskScheduler::Get().IsInvoking(this, name, false); }
bool Component::IsInvoking() const { return TaskScheduler::Get().IsInvoking(this, {}, true); }

} // namespace engine
