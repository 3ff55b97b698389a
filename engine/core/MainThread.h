#pragma once
// The main thread's work queue. Worker threads (mail, downloads, the cloud backend, sign-in)
// post their completions here; the frame loop drains the queue once per frame, before any
// component's Update, so every completion runs on the main thread. Posting is safe from any
// thread; draining is main-thread only.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThread {
public:
    // Queues `work` to run on the main thread at the next drain. Safe from any thread.
    static void Post(std::function<void()> work);

    // Runs everything queued so far, in posting order. Work posted while draining runs at the
    // next drain, so a completion that posts again cannot starve the frame.
    // Returns how many items ran.
    static size_t Drain();

    // The thread that called MarkCurrentThreadAsMain() (by default the first thread that drained).
    static bool IsMainThread();
    static void MarkCurrentThreadAsMain();

    // Drops everything queued without running it (tests, engine shutdown).
    static void Clear();

    static size_t PendingCount();

    // Called (on the posting thread) after each Post, so that a window loop resting until the
    // next event wakes up for the work. Set it from the main thread before workers start.
    static void SetWakeUp(std::function<void()> wakeUp);
};

} // namespace engine
