#pragma once
// Background work: slow, self-contained computations (password hashing and the like) that must
// not hold up a frame. They run one after another on a single background thread, so that their
// memory is never needed twice at once; each answer lands on the main thread through its Future.
//
// The work must not touch engine objects or anything else owned by the main thread: give it
// copies of what it needs and let it return its result.

#include "engine/core/Future.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Background {
public:
    Background() = delete;

    // Queues `work` for the background thread (started on first use). Safe from any thread.
    static void Post(std::function<void()> work);

    // Runs `work` on the background thread; its value (or the text of an exception it throws)
    // fulfils the returned Future, whose continuations run on the main thread.
    template <class Work>
    static auto Run(Work work) -> Future<decltype(work())> {
        using T = decltype(work());
        auto promise = std::make_shared<Promise<T>>();
        Future<T> future = promise->GetFuture();
        Post([promise, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    promise->SetValue();
                } else {
                    promise->SetValue(work());
                }
            } catch (const std::exception& e) {
                promise->SetError(e.what());
            }
        });
        return future;
    }

    // Work queued or running now (tests and benchmarks).
    static size_t PendingCount();
};

} // namespace engine
