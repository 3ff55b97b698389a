#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <atomic>
#include <exception>
#include <string>

namespace engine {

namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
void DropAll();

// The queue outlives every engine: work still queued when the process exits is dropped here,
// round by round, because dropping a piece of work may post more (a promise that dies unfulfilled
// fails its future, which posts that future's continuations).
struct WorkQueue {
    std::vector<std::function<void()>> items;
    ~WorkQueue() { DropAll(); }
};

std::vector<std::function<void()>>& Queue() {
    static WorkQueue q;
    return q.items;
}
// Workers read it through IsMainThread() while the main thread may be setting it: atomic. A
// default-constructed id means "not set yet".
std::atomic<std::thread::id> mainId{};
std::function<void()>& WakeUp() {
    static std::function<void()> wake;
    return wake;
}

void RunLogged(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        LogError(std::string("A main-thread work item failed: ") + e.what());
    } catch (...) {
        LogError("A main-thread work item failed with an unknown exception");
    }
}
// NOTE: dropped work is destroyed outside the lock: destroying it may post again.
void DropAll() {
    for (int round = 0; round < 16; ++round) {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard lock(QueueMutex());
            dropped.swap(Queue());
        }
        if (dropped.empty()) return;
    }
}
} // namespace

void MainThread::Post(std::function<void()> work) {
    std::function<void()> wake;
    {
        std::lock_guard lock(QueueMutex());
        Queue().push_back(std::move(work));
        wake = WakeUp();
    }
    if (wake) wake();
}

void MainThread::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(QueueMutex());
    WakeUp() = std::move(wakeUp);
}

size_t MainThread::Drain() {
    if (mainId.load() == std::thread::id{}) MarkCurrentThreadAsMain();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    // One failing completion must not cost the others theirs.
    for (auto& work : batch) RunLogged(work);
    return batch.size();
}

bool MainThread::IsMainThread() {
    const std::thread::id id = mainId.load();
    return id == std::thread::id{} || id == std::this_thread::get_id();
}

void MainThread::MarkCurrentThreadAsMain() {
    std::thread::id expected{};
    const std::thread::id self = std::this_thread::get_id();
    if (mainId.compare_exchange_strong(expected, self) || expected == self) return;
    LogError("The main thread is already set: another thread cannot become the main thread");
}

void MainThread::Clear() { DropAll(); }

size_t MainThread::PendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

} // namespace engine
