#include "engine/core/MainThread.h"

#include <atomic>

namespace engine {

namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
std::atomic<bool> mainMarked{false};
std::function<void()>& WakeUp() {
    static std::function<void()> wake;
    return wake;
}
std::thread::id mainId;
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
    if (!mainMarked.load()) MarkCurrentThreadAsMain();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& work : batch) work();
    return batch.size();
}

bool MainThread::IsMainThread() {
    return !mainMarked.load() || std::this_thread::get_id() == mainId;
}

void MainThread::MarkCurrentThreadAsMain() {
    mainId = std::this_thread::get_id();
    mainMarked.store(true);
}

void MainThread::Clear() {
    // NOTE: dropped work is destroyed outside the lock: destroying it may post again (a captured
    // promise that dies unfulfilled fails its future, which posts that future's continuations).
    for (int round = 0; round < 16; ++round) {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard lock(QueueMutex());
            dropped.swap(Queue());
        }
        if (dropped.empty()) return;
    }
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

} // namespace engine
