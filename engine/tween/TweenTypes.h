#pragma once
// The small enumerations shared by tweens, sequences, their manager and the animator.

namespace engine {

// How a tween with several loops goes round.
enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // forward, then backward, then forward ...
    Incremental,  // every loop continues from where the last one ended (sequences: as Restart)
};

// Which frame phase advances a tween.
enum class UpdateType {
    Normal,  // after every Update (the usual place)
    Late,    // with the layout, after LateUpdate
    Fixed,   // every physics step, by the step
    Manual,  // only through TweenManager::Step(UpdateType::Manual, ...)
};

// Which clock a tween (or an animator) runs on.
enum class TimeMode {
    Scaled,    // the app's scaled time: frozen while the time scale is 0
    Realtime,  // real time: goes on while the app is paused
};

// How a kill ends a tween.
enum class TweenEnd {
    Stop,      // where it is, without its completion callbacks
    Complete,  // jumps to the end first, running its completion callbacks (not for endless loops)
};

// How a rotation towards Euler angles turns.
enum class RotateMode {
    Fast,           // each angle the shortest way (at most 180 degrees)
    FastBeyond360,  // the whole difference, even beyond 360 degrees (a wheel that spins 899)
};

} // namespace engine
