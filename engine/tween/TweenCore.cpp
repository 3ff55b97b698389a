/*
 * Moves tweens and sequences along their time line and decides when their callbacks run. Advance
 * spends a frame's time on the delay first and hands the rest to Goto, which captures the start
 * values once and then walks loop by loop through the virtual PlayWithinLoop. A sequence
 * implements that step by calling Goto on its nested tweens, so time flows down the tree.
 * Callbacks may change the tween being walked, so the walk carries a version number and stops once
 * Run reports a death or a changed version.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::detail {

namespace {
// Time-line comparisons forgive float sums of frame times (sixty 1/60 s frames end a 1 s tween).
constexpr double kEps = 1e-6;
// An endless tween of no length completes one loop per frame instead of spinning forever.
constexpr int kMaxLoopsPerStep = 100000;
} // namespace

// ---- [time line] ----

double TweenCore::FullDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

// A custom function wins over a curve, and a non-empty curve over the named ease. The curve's own
// time range is stretched over t: with keys from 2 to 4, t = 0.25 reads the curve at 2.5.
float TweenCore::EasedFraction(float t) const {
    if (easeFunction) return easeFunction(t);
    if (curve && !curve->Empty()) return curve->Evaluate(curve->StartTime() + t * (curve->EndTime() - curve->StartTime()));
    return EvaluateEase(ease, t, overshoot, period);
}

bool TweenCore::Run(const std::function<void()>& fn, uint32_t expectedVersion) {
    if (fn) {
        // A copy: the callback may replace or clear the very function that is running.
        auto call = fn;
        call();
    }
    // Read after the call, because the callback may have killed or rewound this tween. An empty
    // function still gets the check.
    return alive && version == expectedVersion;
}

void TweenCore::EnsureStartup() {
    if (startupDone) return;
    // MakeFrom sets this flag too, so the start and end it chose are not captured again here.
    startupDone = true;
    Startup();
}

void TweenCore::Advance(double deltaTime, TweenPass& pass) {
    if (!alive || !isPlaying || isComplete) return;
    double consumed = 0;
    if (!delayComplete) {
        // The part of the frame left after the delay goes to the time line: with 0.01 s of delay
        // to go and a 0.016 s frame, 0.01 is consumed and the tween moves 0.006 s.
        double need = delay - elapsedDelay;
        if (deltaTime + kEps < need) {
            elapsedDelay += deltaTime;
            return;
        }
        consumed = std::max(0.0, need);
        elapsedDelay = delay;
        delayComplete = true;
        // Start values are captured after the delay but before OnStart and OnPlay, so changes
        // those callbacks make to the animated value are not picked up.
        EnsureStartup();
        uint32_t v = version;
        if (!startFired) {
            startFired = true;
            if (!Run(onStart, v)) return;
        }
        if (!Run(onPlay, v)) return;
    }
    double left = std::max(0.0, deltaTime - consumed);
    double toEnd = FullDuration() - elapsed;
    // Where in the frame the end would fall: 0.01 s from the end at speed 1 in a 0.02 s frame
    // gives 0.5. It only matters if this step completes the tween; a zero time scale must not
    // reach the division.
    if (deltaTime > 0 && timeScale > 0 && !Infinite()) pass.currentMoment = (consumed + toEnd / timeScale) / deltaTime;
    else pass.currentMoment = 0;
    Goto(elapsed + left * timeScale, true, &pass);
}

void TweenCore::Goto(double time, bool callbacks, TweenPass* pass) {
    if (!alive) return;
    // Tested before EnsureStartup, whose getter would otherwise read from the destroyed object.
    if (TargetGone()) {
        // The object it animated is gone: it ends here, quietly.
        if (manager) manager->KillCore(this, false);
        else alive = false;
        return;
    }
    time = std::clamp(time, 0.0, FullDuration());
    EnsureStartup();
    uint32_t v = version;
    if (callbacks && !startFired) {
        startFired = true;
        if (!Run(onStart, v)) return;
    }
    // An equal time goes forward, which is how a tween of zero length completes. A complete tween
    // asked for its end again does nothing.
    if (time < elapsed) GotoBackward(time, callbacks, v);
    else if (!isComplete) GotoForward(time, callbacks, pass, v);
}

void TweenCore::GotoForward(double time, bool callbacks, TweenPass* pass, uint32_t v) {
    // With 1 s loops, three of them, going from 0.9 to 2.3 plays 0.9 to 1 in loop 0, 0 to 1 in
    // loop 1 and 0 to 0.3 in loop 2, with OnStepComplete after the first two.
    for (int guard = 0; guard < kMaxLoopsPerStep; ++guard) {
        const int loopIndex = completedLoops;
        const double loopStart = duration * loopIndex;
        const double local = elapsed - loopStart;
        const bool fresh = freshLoop_;
        freshLoop_ = false;
        if (time < loopStart + duration - kEps) {
            elapsed = time;
            if (!PlayWithinLoop(local, time - loopStart, loopIndex, callbacks, fresh)) return;
            break;
        }
        // This loop ends within the step.
        elapsed = loopStart + duration;
        if (!PlayWithinLoop(local, duration, loopIndex, callbacks, fresh)) return;
        ++completedLoops;
        // Leaves before the OnStepComplete below: the last loop's call belongs to FireCompletion,
        // so that it is ordered together with OnComplete.
        if (!Infinite() && completedLoops >= loops) {
            isComplete = true;
            elapsed = FullDuration();
            break;
        }
        if (callbacks && !Run(onStepComplete, v)) return;
        freshLoop_ = true;
        EnterLoop(completedLoops);
        if (!alive || version != v) return;
        // Time cannot outrun a loop of no length, so the walk ends after one. The new loop's start
        // is played here and marked as no longer fresh, so callbacks at position 0 do not run
        // again for it on the next step.
        if (duration <= kEps && Infinite()) {
            elapsed = time = duration * completedLoops;
            freshLoop_ = false;
            if (!PlayWithinLoop(0, 0, completedLoops, callbacks, true)) return;
            break;
        }
    }
    if (callbacks && !Run(onUpdate, v)) return;
    // A silent move leaves the tween complete with completionFired still false; neither callbacks
    // nor auto-kill follow.
    if (isComplete && !completionFired) {
        if (pass)
            pass->completions.push_back({pass->currentMoment, uint64_t(pass->completions.size()), this, serial, version});
        else if (callbacks)
            FireCompletion();
    }
}

void TweenCore::GotoBackward(double time, bool callbacks, uint32_t v) {
    if (isComplete) {
        // Back from the very end: inside the last loop again.
        isComplete = false;
        completionFired = false;
        // At the end completedLoops equals loops, an index no loop has; three loops go from 3 back
        // to 2.
        completedLoops = std::max(0, (Infinite() ? completedLoops : loops) - 1);
    }
    for (int guard = 0; guard < kMaxLoopsPerStep; ++guard) {
        const int loopIndex = completedLoops;
        const double loopStart = duration * loopIndex;
        const double local = elapsed - loopStart;
        // A target exactly on a boundary lands at the end of the earlier loop: with 1 s loops,
        // going from 2.3 to 1 ends in loop 0 at position 1, with completedLoops 0.
        if (loopIndex > 0 && time <= loopStart + kEps) {
            elapsed = loopStart;
            if (!PlayWithinLoop(local, 0, loopIndex, callbacks, false)) return;
            --completedLoops;
            EnterLoopBackward(completedLoops);
            if (!alive || version != v) return;
            continue;
        }
        elapsed = time;
        if (!PlayWithinLoop(local, time - loopStart, loopIndex, callbacks, false)) return;
        break;
    }
    // True again at the very start, so that playing forward from there includes callbacks at
    // position 0.
    freshLoop_ = elapsed <= duration * completedLoops + kEps;
    if (callbacks) Run(onUpdate, v);
}

void TweenCore::FireCompletion() {
    if (!alive || completionFired || !isComplete) return;
    // Set before the callbacks, so that one which re-enters cannot fire the completion twice. If
    // one rewinds the tween, Run returns false and the auto-kill is skipped.
    completionFired = true;
    uint32_t v = version;
    if (!Run(onStepComplete, v)) return;
    if (!Run(onComplete, v)) return;
    // A nested tween is kept, since its sequence may play it again in another loop.
    if (autoKill && !parent && manager) manager->KillCore(this, true);
}

void TweenCore::Rewind(bool includeDelay) {
    // Stops any walk in progress that called this through a callback; the new version is passed to
    // the silent walk back below.
    ++version;
    const bool wasStarted = startupDone;
    if (startupDone && !TargetGone() && (elapsed > 0 || isComplete)) GotoBackward(0, false, version);
    elapsed = 0;
    completedLoops = 0;
    isComplete = false;
    completionFired = false;
    freshLoop_ = true;
    if (includeDelay) {
        delayComplete = false;
        elapsedDelay = 0;
    }
    isPlaying = false;
    // Runs last, so the callback sees the reset state and may start the tween again. startupDone
    // and startFired stay set: the captured start values are reused and OnStart does not repeat.
    if (wasStarted) Run(onRewind, version);
}

// ---- [SequenceCore] ----

void SequenceCore::AddItem(Item item) {
    // NOTE: a sequence is built before it plays; adding to a running one would rewrite the past.
    assert(!startupDone && "add to a sequence before it starts playing");
    duration = std::max(duration, item.start + item.length);
    // upper_bound places an item behind those with the same start, which keeps the order they were
    // added.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start, [](double s, const Item& i) { return s < i.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Insert(double at, std::unique_ptr<TweenCore> tween) {
    assert(tween && tween.get() != this);
    if (tween->Infinite()) {
        LogWarning("A tween with endless loops was added to a sequence; it plays its loop once there");
        // Must come before the length is computed, which would be infinite otherwise.
        tween->loops = 1;
    }
    tween->parent = this;
    tween->delayComplete = true;
    tween->isPlaying = true;
    Item item;
    // Move calls Goto directly and bypasses Advance, so the delay becomes part of the position.
    // Inserted at 2 with delay 0.5, two 1 s loops and speed 2, the item starts at 2.5 and has
    // length 1.
    item.start = at + tween->delay;
    item.length = tween->timeScale > 0 ? tween->FullDuration() / tween->timeScale : 0;
    item.tween = std::move(tween);
    lastInsertTime = at;
    AddItem(std::move(item));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    lastInsertTime = at;
    AddItem(std::move(item));
}

void SequenceCore::Prepend(std::unique_ptr<TweenCore> tween) {
    double shift = tween->delay + (tween->timeScale > 0 ? tween->FullDuration() / tween->timeScale : 0);
    if (tween->Infinite()) shift = tween->delay + tween->duration / std::max(tween->timeScale, 1e-6f);
    // Existing items make room first; inserting before this would shift the new tween as well.
    PrependInterval(shift);
    Insert(0, std::move(tween));
}

void SequenceCore::PrependInterval(double interval) {
    assert(!startupDone && "add to a sequence before it starts playing");
    // The same shift for every item keeps the list sorted.
    for (auto& i : items_) i.start += interval;
    duration += interval;
    lastInsertTime += interval;
}

void SequenceCore::AppendInterval(double interval) {
    assert(!startupDone && "add to a sequence before it starts playing");
    // Points at the start of the gap, the old end; the gap itself is only extra duration, without
    // an item.
    lastInsertTime = duration;
    duration += interval;
}

bool SequenceCore::PlayWithinLoop(double from, double to, int loopIndex, bool callbacks, bool freshLoop) {
    // Odd yoyo loops are mirrored: in a 2 s sequence, 0 to 0.5 becomes 2 to 1.5 and plays
    // backward.
    const bool backwardLoop = loopType == LoopType::Yoyo && (loopIndex & 1);
    if (backwardLoop) {
        from = duration - from;
        to = duration - to;
        return to <= from ? PlayBackward(from, to, callbacks) : PlayForward(from, to, callbacks, false);
    }
    return to >= from ? PlayForward(from, to, callbacks, freshLoop) : PlayBackward(from, to, callbacks);
}

void SequenceCore::EnterLoop(int) {
    // Restarting: everything goes back to its start, last items first, without callbacks.
    if (loopType != LoopType::Yoyo) PlayBackward(duration, 0, false);
}

void SequenceCore::EnterLoopBackward(int) {
    // Back into a restarting loop from its successor: the items stood at their starts.
    if (loopType != LoopType::Yoyo) PlayForward(0, duration, false, false);
}

bool SequenceCore::Move(Item& item, double position, bool callbacks, uint32_t v) {
    TweenCore* child = item.tween.get();
    if (!child->alive) return alive && version == v;
    double local = std::clamp(position, 0.0, item.length);
    // An item already at this position is left alone, so a finished tween does not keep
    // overwriting a property that a later item now drives.
    if (item.lastLocal >= 0 && std::fabs(local - item.lastLocal) < 1e-12) return true;
    item.lastLocal = local;
    // Converts sequence seconds to the nested tween's own time: 0.5 s at speed 2 is 1.0.
    child->Goto(local * child->timeScale, callbacks, nullptr);
    return alive && version == v;
}

bool SequenceCore::PlayForward(double from, double to, bool callbacks, bool inclusiveStart) {
    const uint32_t v = version;
    // Stops at every item start and end inside the stretch, so that what ends first finishes
    // first and a tween that follows another starts from where the other one left the value.
    std::vector<double> stops;
    for (const Item& i : items_) {
        for (double p : {i.start, i.start + i.length})
            if (p > from + kEps && p < to - kEps) stops.push_back(p);
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(to);

    double current = from;
    bool first = true;
    for (double stop : stops) {
        for (size_t k = 0; k < items_.size(); ++k) {
            Item& item = items_[k];
            if (!item.tween) {
                // The window excludes its start and includes its end, so a callback on a step
                // boundary runs once. A fresh loop's first stretch also takes its start, or a
                // callback at 0 would be missed.
                bool due = (item.start > current + kEps && item.start <= stop + kEps) ||
                           (first && inclusiveStart && std::fabs(item.start - current) <= kEps);
                if (due && callbacks && !Run(item.callback, v)) return false;
                continue;
            }
            if (stop < item.start - kEps) continue;  // not reached yet
            if (!Move(item, stop - item.start, callbacks, v)) return false;
        }
        current = stop;
        first = false;
    }
    return true;
}

bool SequenceCore::PlayBackward(double from, double to, bool callbacks) {
    const uint32_t v = version;
    std::vector<double> stops;
    for (const Item& i : items_) {
        for (double p : {i.start, i.start + i.length})
            if (p > to + kEps && p < from - kEps) stops.push_back(p);
    }
    std::sort(stops.begin(), stops.end(), std::greater<double>());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(to);

    double current = from;
    for (double stop : stops) {
        // Reverse order lets the earliest of several items on one property write last, so its
        // value stands.
        for (size_t k = items_.size(); k-- > 0;) {
            Item& item = items_[k];
            if (!item.tween) {
                // The mirrored window: going from 1.1 to 0.9, a callback at 1 runs at the stop
                // there and not again on the way to 0.9.
                bool due = item.start < current - kEps && item.start >= stop - kEps;
                if (due && callbacks && !Run(item.callback, v)) return false;
                continue;
            }
            if (item.lastLocal < 0) continue;  // never reached: nothing to undo
            if (!Move(item, stop - item.start, callbacks, v)) return false;
        }
        current = stop;
    }
    return true;
}

} // namespace engine::detail
