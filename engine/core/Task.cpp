/*
 * Runs coroutines as tasks and fires delayed calls by method name, both from one scheduler. Start
 * gives a task a record keyed by id and resumes it at once; at a co_await, Suspend notes in the
 * record what it waits for, and a frame phase, the end of a child or an outside event later leads
 * back to Resume. Task code can start and stop other tasks, so records are looked up again by id
 * after it has run. Nothing here locks, so calls must stay on one thread, and Time must be updated
 * before ResumeFrame.
 */
#include "engine/core/Task.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

// ---- Task ----

void Task::promise_type::unhandled_exception() {
    // Rethrowing is how the handler learns the exception's type. The exception ends here and the
    // coroutine goes on to its final suspend, so Resume treats the task as finished and an
    // awaiting parent continues.
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("A task stopped on an exception: ") + e.what());
    } catch (...) {
        LogError("A task stopped on an unknown exception");
    }
}

// The parent is marked as waiting before the child starts, because the child may end inside Start.
// In that case Finish sees the parent still running and leaves it alone, and the check below turns
// its wait into a one-frame one.
void Task::ChildAwaiter::await_suspend(Handle parent) {
    auto& s = TaskScheduler::Get();
    uint64_t parentId = parent.promise().recordId;
    // The parent waits for the child; the child runs at once, up to its first wait.
    s.Suspend(parentId, detail::WaitKind::OtherTask, 0, {}, 0);
    TaskHandle started = s.Start(std::move(child), nullptr, TaskLifetime::UntilHidden, parentId);
    if (s.IsAlive(parentId) && !started.IsRunning()) {
        // Done without waiting: the parent still yields one frame, as every wait does.
        s.Suspend(parentId, detail::WaitKind::NextFrame, 0, {}, 0);
    }
}

bool TaskHandle::IsRunning() const { return id != 0 && TaskScheduler::Get().IsAlive(id); }

// Unlike a child, the awaited task does not wake the waiter when it ends: ResumeFrame checks each
// frame whether its record is gone.
void TaskHandle::Awaiter::await_suspend(Task::Handle h) {
    detail::SuspendCurrent(h, detail::WaitKind::OtherTask, 0, {}, id);
}

TaskHandle StartDetachedTask(Task task) { return TaskScheduler::Get().Start(std::move(task), nullptr, TaskLifetime::UntilDestroyed); }

void StopTask(TaskHandle handle) { TaskScheduler::Get().Stop(handle.id); }

namespace detail {
void SuspendCurrent(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> until, uint64_t other) {
    TaskScheduler::Get().Suspend(h.promise().recordId, kind, seconds, std::move(until), other);
}
bool ResumeExternal(uint64_t id) { return TaskScheduler::Get().ResumeExternal(id); }
bool IsTaskAlive(uint64_t id) { return TaskScheduler::Get().IsAlive(id); }
} // namespace detail

// ---- TaskScheduler ----

TaskScheduler& TaskScheduler::Get() {
    static TaskScheduler scheduler;
    return scheduler;
}

// Takes the coroutine frame over from the task; an empty task gives a handle with id 0. The record
// must be in the map before Resume, since the first co_await looks it up by id. The task may
// already have ended when the handle is returned.
TaskHandle TaskScheduler::Start(Task task, Component* owner, TaskLifetime lifetime, uint64_t parent) {
    Task::Handle h = task.Release();
    if (!h) return {};
    auto rec = std::make_unique<Record>();
    rec->id = nextId_++;
    rec->handle = h;
    if (parent) {
        // A child belongs to its parent's owner, with the parent's lifetime.
        auto it = records_.find(parent);
        if (it != records_.end()) {
            rec->owner = it->second->owner;
            rec->owned = it->second->owned;
            rec->lifetime = it->second->lifetime;
        }
    } else {
        rec->owner = owner;
        // Kept apart from the reference so that an owner that has since been destroyed differs
        // from never having had one.
        rec->owned = owner != nullptr;
        rec->lifetime = lifetime;
    }
    rec->parent = parent;
    h.promise().recordId = rec->id;
    uint64_t id = rec->id;
    records_.emplace(id, std::move(rec));
    Resume(id);
    return TaskHandle{id};
}

// Runs the task up to its next wait or its end, unless its owner is gone, in which case the task
// is destroyed instead. While the running flag is set, a stop request is only recorded; it is
// carried out here once the frame has suspended.
void TaskScheduler::Resume(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    Record& r = *it->second;
    if (r.owned && !r.owner.IsValid()) {
        DestroyRecord(id);
        return;
    }
    r.kind = detail::WaitKind::None;
    r.running = true;
    Task::Handle h = r.handle;
    h.resume();
    // The record may have been stopped meanwhile (it is kept while running).
    it = records_.find(id);
    if (it == records_.end()) return;
    it->second->running = false;
    if (h.done() || it->second->stopRequested) {
        bool finished = h.done();
        if (finished) Finish(id);
        else DestroyRecord(id);
    }
}

// Only a real finish wakes the parent, and it does so at once, in the same frame. Target id 0
// marks a wait on a child rather than on a handle.
void TaskScheduler::Finish(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    uint64_t parent = it->second->parent;
    DestroyRecord(id);
    if (parent) {
        auto p = records_.find(parent);
        if (p != records_.end() && p->second->kind == detail::WaitKind::OtherTask && p->second->other == 0 &&
            !p->second->running) {
            Resume(parent);
        }
    }
}

void TaskScheduler::DestroyRecord(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    if (it->second->running) {
        // Never destroy a frame that is executing: it ends when it next suspends.
        it->second->stopRequested = true;
        return;
    }
    // The record leaves the map before anything else runs, so a nested stop of the same id finds
    // nothing and the frame is destroyed once.
    std::unique_ptr<Record> rec = std::move(it->second);
    records_.erase(it);
    // Children of a stopped task stop with it.
    std::vector<uint64_t> children;
    for (auto& [cid, c] : records_)
        if (c->parent == id) children.push_back(cid);
    for (uint64_t c : children) Stop(c);
    // Destroying the frame runs the destructors of its locals; they may start or stop tasks.
    rec->handle.destroy();
}

void TaskScheduler::Stop(uint64_t id) { DestroyRecord(id); }

void TaskScheduler::StopOwnedBy(const Component* owner, bool hiddenOnly) {
    // Ids are gathered first because Stop erases records. One that already went as another's child
    // is ignored by Stop.
    std::vector<uint64_t> ids;
    for (auto& [id, r] : records_)
        if (r->owned && r->owner == owner && (!hiddenOnly || r->lifetime == TaskLifetime::UntilHidden)) ids.push_back(id);
    for (uint64_t id : ids) Stop(id);
}

// Turns a duration into a deadline on the matching clock: 0.5 s asked for at time 10.0 gives 10.5.
// Other kinds of wait leave the deadline unused.
void TaskScheduler::Suspend(uint64_t id, detail::WaitKind kind, double seconds, std::function<bool()> until, uint64_t other) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    Record& r = *it->second;
    r.kind = kind;
    r.predicate = std::move(until);
    r.other = other;
    r.suspendFrame = Time::frameCount();
    if (kind == detail::WaitKind::ScaledSeconds) r.until = Time::time() + seconds;
    if (kind == detail::WaitKind::RealSeconds) r.until = Time::unscaledTime() + seconds;
}

bool TaskScheduler::ResumeExternal(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second->kind != detail::WaitKind::External) return false;
    Resume(id);
    return true;
}

// Resumes ready tasks in start order, each at most once by this loop, so a task that waits for the
// same phase again sleeps until the next call. A predicate can be evaluated twice before one
// resumption, so it should have no side effects, and it must not stop tasks while the records are
// being iterated.
void TaskScheduler::ResumeWhere(const std::function<bool(const Record&)>& ready) {
    std::vector<uint64_t> due;
    for (auto& [id, r] : records_)
        if (!r->running && ready(*r)) due.push_back(id);
    for (uint64_t id : due) {
        auto it = records_.find(id);
        // Re-check: an earlier resumption may have stopped it or changed what it waits for.
        if (it != records_.end() && !it->second->running && ready(*it->second)) Resume(id);
    }
}

void TaskScheduler::ResumeAfterFixedStep() {
    ResumeWhere([](const Record& r) { return r.kind == detail::WaitKind::FixedUpdate; });
}

void TaskScheduler::ResumeFrame() {
    const int64_t frame = Time::frameCount();
    const double now = Time::time();

    // Delayed calls first, in the order they were asked for.
    std::vector<uint64_t> dueTimers;
    for (auto& t : timers_)
        if (!t.cancelled && t.frame < frame && now >= t.due) dueTimers.push_back(t.id);
    // Called methods may add timers and so reallocate the vector; hence the search by id, and the
    // owner and name copied out before the call.
    for (uint64_t tid : dueTimers) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == tid; });
        if (it == timers_.end() || it->cancelled) continue;
        Component* owner = it->owner.Get();
        std::string name = it->name;
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        // The timer is updated before the call, so the method can cancel or re-invoke itself. The
        // next due time counts from the last one, not from now: due 1.0 with repeat 0.25, fired at
        // 1.1, is next due at 1.25. After a long frame, missed calls catch up one per frame.
        if (it->repeat >= 0) {
            // A zero rate would fire every frame; that is what a caller asking for it gets.
            it->due += std::max(it->repeat, 0.0);
            it->frame = frame;
        } else {
            it->cancelled = true;
        }
        if (!owner->CallMessage(name))
            LogError("Trying to Invoke method: " + owner->Name() + "." + name + " couldn't be called.");
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });

    const double real = Time::unscaledTime();
    ResumeWhere([&](const Record& r) {
        if (r.suspendFrame >= frame) return false;  // every wait yields at least one frame
        switch (r.kind) {
        case detail::WaitKind::NextFrame: return true;
        case detail::WaitKind::ScaledSeconds: return now >= r.until;
        case detail::WaitKind::RealSeconds: return real >= r.until;
        case detail::WaitKind::Until: return r.predicate && r.predicate();
        case detail::WaitKind::OtherTask: return r.other != 0 && records_.count(r.other) == 0;
        default: return false;
        }
    });
}

std::optional<double> TaskScheduler::SecondsUntilDue() const {
    const float scale = Time::timeScale();
    std::optional<double> due;
    auto earliest = [&](double seconds) { due = due ? std::min(*due, seconds) : seconds; };
    auto scaled = [&](double until) {
        // Converts scaled to real seconds: 2 s left at scale 0.5 is 4 real seconds. At scale 0
        // scaled waits never come due and are left out.
        if (scale > 0) earliest((until - Time::time()) / scale);
    };
    for (const auto& t : timers_)
        if (!t.cancelled) scaled(t.due);
    for (const auto& [id, r] : records_) {
        switch (r->kind) {
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::Until:
        case detail::WaitKind::EndOfFrame: earliest(0); break;
        case detail::WaitKind::FixedUpdate: if (scale > 0) earliest(0); break;
        case detail::WaitKind::ScaledSeconds: scaled(r->until); break;
        case detail::WaitKind::RealSeconds: earliest(r->until - Time::unscaledTime()); break;
        default: break;
        }
    }
    if (due && *due < 0) due = 0.0;
    return due;
}

void TaskScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Record& r) { return r.kind == detail::WaitKind::EndOfFrame; });
}

void TaskScheduler::Invoke(Component* owner, std::string name, double delay, double repeat) {
    timers_.push_back(Timer{nextTimerId_++, Ref<Component>(owner), std::move(name), Time::time() + std::max(0.0, delay), repeat,
                            Time::frameCount()});
}

// Only marks the timers; ResumeFrame removes them later, so other readers must skip cancelled
// ones.
void TaskScheduler::CancelInvoke(const Component* owner, std::string_view name, bool all) {
    for (auto& t : timers_)
        if (t.owner == owner && (all || t.name == name)) t.cancelled = true;
}

bool TaskScheduler::IsInvoking(const Component* owner, std::string_view name, bool any) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == owner && (any || t.name == name)) return true;
    return false;
}

void TaskScheduler::CancelAllOf(const Component* owner) { CancelInvoke(owner, {}, true); }

void TaskScheduler::Reset() {
    std::vector<uint64_t> ids;
    for (auto& [id, r] : records_) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = records_.find(id);
        // Clearing the flag makes Stop destroy the frame now instead of deferring, so this must
        // not be called from inside a task. The id counters go on, so old handles cannot match new
        // tasks.
        if (it != records_.end()) it->second->running = false;
        Stop(id);
    }
    records_.clear();
    timers_.clear();
}

} // namespace engine
