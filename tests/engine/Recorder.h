#pragma once
// A component that writes every lifecycle call it receives into a shared journal, as
// "<object>.<hook>", so that tests can compare whole sequences.

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    explicit Recorder(Journal* journal, int order = 0) : journal_(journal), order_(order) {}
    Recorder(const Recorder&) = default;

    int ExecutionOrder() const override { return order_; }

    // Optional actions run inside a hook (after it is recorded).
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable;
    bool recordUpdates = true;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        if (recordUpdates) Note("Update", onUpdate);
        else if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override {
        if (recordUpdates) journal_->push_back(Name() + ".FixedUpdate");
    }
    void LateUpdate() override {
        if (recordUpdates) journal_->push_back(Name() + ".LateUpdate");
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { journal_->push_back(Name() + ".OnDestroy"); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        journal_->push_back(Name() + "." + hook);
        if (action) action(*this);
    }
    Journal* journal_;
    int order_;
};

} // namespace enginetest
