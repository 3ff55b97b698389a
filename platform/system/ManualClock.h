#pragma once
// ManualClock: a clock that shows what it is told, for tests and the screen tour.
// Main thread only.

#include "platform/system/Clock.h"

#include <chrono>

namespace platform {

class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime(2021, 1, 1)) : now_(start) {}

    DateTime Now() const override { return now_; }

    void Set(DateTime now) { now_ = now; }
    void Advance(std::chrono::nanoseconds duration) { now_ = now_.Add(duration); }

private:
    DateTime now_;
};

} // namespace platform
