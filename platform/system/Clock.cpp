/*
 * Holds the process-wide clock in one static slot that is never left empty after a swap.
 */
#include "platform/system/Clock.h"

#include "platform/system/SystemClock.h"

namespace platform {

namespace {
std::unique_ptr<Clock>& Slot() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
} // namespace

Clock& Clock::Instance() { return *Slot(); }

std::unique_ptr<Clock> Clock::SetInstance(std::unique_ptr<Clock> clock) {
    std::unique_ptr<Clock> previous = std::move(Slot());
    // The old clock has already been moved out to the caller, so this assignment does not destroy
    // it.
    Slot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
    return previous;
}

} // namespace platform
