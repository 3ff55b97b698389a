#pragma once
// Frame time. The engine sets these values once per frame from an injected clock; components
// read them. Scaled time stops while timeScale is 0; unscaled time always goes on.
// Inside FixedUpdate, deltaTime reads as fixedDeltaTime (the physics step), as physics code
// expects.

#include <cstdint>
#include <memory>

namespace engine {

// The source of real time for the frame loop: the steady clock in the app, a manual clock in
// tests, so that tests step frames of chosen lengths and assert exact states.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since some fixed point; never goes backwards.
    virtual double NowSeconds() = 0;
};

class SteadyFrameClock final : public FrameClock {
public:
    double NowSeconds() override;
};

class ManualFrameClock final : public FrameClock {
public:
    double NowSeconds() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static double time();          // scaled seconds since start, at the start of this frame
    static double unscaledTime();  // real seconds since start, at the start of this frame
    static double fixedTime();     // scaled time of the current or last physics step
    static int64_t frameCount();
    static bool inFixedTimeStep();
    // A long frame (a debugger stop, a slow load) counts as at most this long.
    static float maximumDeltaTime();

    // Engine side.
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
        double time = 0, unscaledTime = 0, fixedTime = 0;
        double fixedAccumulator = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
        float maximumDeltaTime = 1.0f / 3.0f;
    };
    static State& Mutable();
    static void Reset();
};

} // namespace engine
