#pragma once
// TweenManager: the engine service that owns every running tween and advances them once per
// frame, right after every Update (frame phase 8; see the table in engine/core/Engine.cpp).
// Tweens set to UpdateType::Late advance in the late-frame phase, Fixed ones in every physics
// step, Manual ones only through Step().
//
// Contract:
// - Scaled tweens advance by Time::deltaTime() (nothing while the time scale is 0), real-time
//   ones by Time::unscaledDeltaTime().
// - A tween advances in the first pass after it was created: a tween started in an Update moves
//   in the same frame; one started by a tween callback during a pass waits for the next frame.
// - Tweens advance in the order they were created. Their completion callbacks (OnStepComplete
//   of the last loop, OnComplete, then the auto-kill's OnKill) run after every tween of the pass
//   has moved, in the order the tweens completed within the frame (ties: creation order).
// - Any callback may start, kill, complete or restart tweens.
// - A tween whose target (SetTarget, or the component a shortcut animates) has been destroyed
//   is killed without touching its setter and without any callback.
// - Main thread only.

#include "engine/core/Engine.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Identified;
class Object;

namespace detail {
class TweenCore;
}

class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running engine (the last one created that still exists), or nullptr.
    static TweenManager* Current();

    void OnAfterUpdate() override;
    void OnLateFrame() override;
    void OnPhysicsStep(float step) override;
    // While a tween plays (manual tweens excepted) the window loop keeps running frames.
    bool WantsFrame() const override;

    // Advances the tweens of one update type by the given deltas (the engine's phases call this;
    // so can tools, benchmarks and Manual tweens).
    void Step(UpdateType type, float deltaTime, float unscaledDeltaTime);

    // Kills the tweens (and sequences) whose target is exactly `target`, and nested tweens with
    // that target inside sequences (the sequence goes on without them). Returns how many.
    int Kill(const Identified* target, TweenEnd end = TweenEnd::Stop);
    // Kills the tweens whose target is `object` or any of its components.
    int KillAll(const Object* object, TweenEnd end = TweenEnd::Stop);
    int KillById(std::string_view id, TweenEnd end = TweenEnd::Stop);
    int KillAll(TweenEnd end = TweenEnd::Stop);
    // Whether a live tween has this target (and, with `playingOnly`, is playing).
    bool IsTweening(const Identified* target, bool playingOnly = false) const;

    // Live top-level tweens and sequences (nested ones count with their sequence).
    int ActiveCount() const;

    // ---- used by the tween handles ----
    detail::TweenCore* Add(std::unique_ptr<detail::TweenCore> core);
    detail::TweenCore* Resolve(uint32_t slot, uint32_t serial) const;
    // Takes a top-level tween out of the update list so that a sequence can own it.
    std::unique_ptr<detail::TweenCore> Adopt(detail::TweenCore* core);
    // Marks a tween (and its nested tweens) dead; runs OnKill when `runOnKill`. The memory goes
    // at the end of the next pass, never while a callback may still be on the stack.
    void KillCore(detail::TweenCore* core, bool runOnKill);
    // Jumps to the end running the completion callbacks (not for endless loops), then, for
    // TweenEnd::Complete kills, kills.
    void CompleteCore(detail::TweenCore* core);
    void KillCoreWith(detail::TweenCore* core, TweenEnd end);

private:
    struct Slot {
        detail::TweenCore* core = nullptr;
        uint32_t serial = 0;
    };
    template <class Match>
    int KillMatching(const Match& match, TweenEnd end);
    void Compact();

    std::vector<Slot> slots_{Slot{}};  // slot 0 is never used: a default handle resolves to nothing
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<detail::TweenCore>> roots_;  // top-level, in creation order
    bool stepping_ = false;
    bool needsCompact_ = false;
    TweenManager* previous_ = nullptr;
};

} // namespace engine
