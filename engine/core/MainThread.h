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
    // next drain, so a completion that posts again cannot starve the frame. An item that throws
    // is logged and the rest of the batch still runs.
    // Returns how many items ran.
    static size_t Drain();

    // The main thread is set once for the process: by the first MarkCurrentThreadAsMain() (every
    // Engine calls it) or, before that, by the first thread that drains. Until then every thread
    // counts as the main one. Safe from any thread.
    static bool IsMainThread();
    // Marking again from the main thread is harmless; from another thread it is refused (logged).
    static void MarkCurrentThreadAsMain();

    // Drops everything queued without running it (tests, engine shutdown).
    static void Clear();

    static size_t PendingCount();

    // Called (on the posting thread) after each Post, so that a window loop resting until the
    // next event wakes up for the work. Set it from the main thread before workers start.
    static void SetWakeUp(std::function<void()> wakeUp);
};

} // namespace engine
