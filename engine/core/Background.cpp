#include "engine/core/Background.h"

#include "engine/core/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// One thread, joined when the program ends: the work it was running finishes, the rest is
// dropped (their futures fail with "abandoned").
class Worker {
public:
    Worker() {
        // The main thread's queue must outlive this worker: the last answer is posted there.
        (void)MainThread::PendingCount();
        thread_ = std::thread([this] { Loop(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            dropped.swap(queue_);
        }
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
            ++pending_;
        }
        wake_.notify_one();
    }

    size_t Pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
            work = nullptr;
            std::lock_guard lock(mutex_);
            --pending_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

} // namespace

void Background::Post(std::function<void()> work) { TheWorker().Post(std::move(work)); }

size_t Background::PendingCount() { return TheWorker().Pending(); }

} // namespace engine
