/*
 * Holds the one set of frame time values that the engine writes through Mutable and the rest of
 * the program reads through the getters.
 */
#include "engine/core/Time.h"

#include <cassert>
#include <chrono>

namespace engine {

namespace {
Time::State state;
}

double SteadyFrameClock::NowSeconds() {
    using namespace std::chrono;
    // Set on the first call, so time counts from about 0 there and is shared by every instance.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

float Time::deltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
float Time::unscaledDeltaTime() { return state.unscaledDeltaTime; }
float Time::timeScale() { return state.timeScale; }
void Time::SetTimeScale(float scale) {
    assert(scale >= 0);
    // Where asserts are compiled out, a negative scale such as -1 becomes 0, which keeps scaled
    // time from running backwards.
    state.timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() { return state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    assert(step > 0);
    state.fixedDeltaTime = step;
}
// During a physics step this reads the step's own time, so deadlines set there count from it.
double Time::time() { return state.inFixedStep ? state.fixedTime : state.time; }
double Time::unscaledTime() { return state.unscaledTime; }
double Time::fixedTime() { return state.fixedTime; }
int64_t Time::frameCount() { return state.frameCount; }
bool Time::inFixedTimeStep() { return state.inFixedStep; }
float Time::maximumDeltaTime() { return state.maximumDeltaTime; }
Time::State& Time::Mutable() { return state; }
void Time::Reset() { state = State{}; }

} // namespace engine
