#pragma once
// Clock: where the app reads the local date and time (the wall clock the student sees).
//
// Every reading of "now" in the app goes through Clock::Instance(), so tests can put a
// ManualClock in its place and run a day in a few lines. The instance is swapped on the main
// thread only (at start-up or in a test); reading it is fine from any thread as long as nobody
// swaps it meanwhile.

#include "platform/system/DateTime.h"

#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    // The local date and time, with its fraction of a second.
    virtual DateTime Now() const = 0;
    // Now() without the fraction: what a stamp written to the second reads back as.
    DateTime NowTruncatedToSeconds() const { return Now().TruncatedToSeconds(); }

    // The process-wide clock: a SystemClock unless one was set.
    static Clock& Instance();
    // Replaces the process-wide clock (nullptr restores the system clock) and returns the
    // previous one, so a test can put it back.
    static std::unique_ptr<Clock> SetInstance(std::unique_ptr<Clock> clock);
};

} // namespace platform
