#pragma once
// The scheduler behind tasks (Task.h) and delayed calls (Component::Invoke). Engine-internal:
// components use the Task.h and Component APIs.

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;

class TaskScheduler {
public:
    static TaskScheduler& Get();

    TaskHandle Start(Task task, Component* owner, TaskLifetime lifetime, uint64_t parent = 0);
    void Stop(uint64_t id);
    // Every task of `owner`; with `hiddenOnly`, only those that end when it is hidden.
    void StopOwnedBy(const Component* owner, bool hiddenOnly);
    bool IsAlive(uint64_t id) const { return records_.count(id) != 0; }

    void Suspend(uint64_t id, detail::WaitKind kind, double seconds, std::function<bool()> until, uint64_t other);
    bool ResumeExternal(uint64_t id);

    // Frame phases.
    void ResumeAfterFixedStep();
    void ResumeFrame();       // delayed calls, then time, frame and condition waits
    void ResumeEndOfFrame();

    // ---- delayed calls ----
    void Invoke(Component* owner, std::string name, double delay, double repeat);
    void CancelInvoke(const Component* owner, std::string_view name, bool all);
    bool IsInvoking(const Component* owner, std::string_view name, bool any) const;
    void CancelAllOf(const Component* owner);

    // Real seconds until a task or delayed call is due (0: one waits for the next frame or a
    // condition), or nullopt when none waits for time or frames.
    std::optional<double> SecondsUntilDue() const;

    size_t TaskCount() const { return records_.size(); }
    void Reset();

private:
    struct Record {
        uint64_t id = 0;
        Task::Handle handle;
        Ref<Component> owner;
        bool owned = false;
        TaskLifetime lifetime = TaskLifetime::UntilHidden;
        uint64_t parent = 0;
        detail::WaitKind kind = detail::WaitKind::None;
        double until = 0;
        std::function<bool()> predicate;
        uint64_t other = 0;
        int64_t suspendFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct Timer {
        uint64_t id;
        Ref<Component> owner;
        std::string name;
        double due;
        double repeat;  // < 0: once
        int64_t frame;
        bool cancelled = false;
    };

    void Resume(uint64_t id);
    void Finish(uint64_t id);
    void DestroyRecord(uint64_t id);
    void ResumeWhere(const std::function<bool(const Record&)>& ready);

    std::map<uint64_t, std::unique_ptr<Record>> records_;  // ordered by id: start order
    std::vector<Timer> timers_;
    uint64_t nextId_ = 1;
    uint64_t nextTimerId_ = 1;
};

} // namespace engine
