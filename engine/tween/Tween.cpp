/*
 * Implements the tween handle: a slot and a serial number that are looked up in the current
 * TweenManager on each call, so a handle can outlive its tween. When the lookup fails, queries
 * return neutral values and controls and settings do nothing. Settings write straight into the
 * core. Pausing, playing, rewinding and completing first pass ControlledHere, which turns away
 * tweens nested in a sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

namespace {
// A nested tween belongs to its sequence: playing, pausing or completing it alone would tear
// the sequence's time line apart.
bool ControlledHere(const detail::TweenCore* core) {
    // A dead handle returns false quietly; a nested tween also trips the assert in debug builds.
    assert((!core || !core->parent) && "a tween inside a sequence is controlled through the sequence");
    return core && !core->parent;
}
} // namespace

TweenBase::TweenBase(detail::TweenCore* core) {
    if (core) {
        slot_ = core->slot;
        serial_ = core->serial;
    }
}

detail::TweenCore* TweenBase::Core() const {
    // Serial 0 marks a handle that refers to no tween.
    if (serial_ == 0) return nullptr;
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Resolve(slot_, serial_) : nullptr;
}

// ---- queries ----

bool TweenBase::IsActive() const { return Core() != nullptr; }

bool TweenBase::IsPlaying() const {
    auto* c = Core();
    // Both flags are tested, so a finished tween does not count as playing even if isPlaying is
    // still set.
    return c && c->isPlaying && !c->isComplete;
}

bool TweenBase::IsComplete() const {
    auto* c = Core();
    return c && c->isComplete;
}

float TweenBase::Elapsed(bool includeLoops) const {
    auto* c = Core();
    if (!c) return 0;
    if (includeLoops) return float(c->elapsed);
    // At the end the subtraction below would give 0 (three loops of 2 s: 6 - 2 * 3), so a finished
    // tween reports its full duration. Midway, 5 s elapsed with two loops done gives 1.
    if (c->isComplete) return float(c->duration);
    return float(c->elapsed - c->duration * c->completedLoops);
}

float TweenBase::Duration(bool includeLoops) const {
    auto* c = Core();
    if (!c) return 0;
    if (!includeLoops) return float(c->duration);
    return c->Infinite() ? std::numeric_limits<float>::infinity() : float(c->FullDuration());
}

float TweenBase::Delay() const {
    auto* c = Core();
    return c ? float(c->delay) : 0;
}

int TweenBase::Loops() const {
    auto* c = Core();
    return c ? c->loops : 0;
}

int TweenBase::CompletedLoops() const {
    auto* c = Core();
    return c ? c->completedLoops : 0;
}

std::string TweenBase::Id() const {
    auto* c = Core();
    return c ? c->id : std::string();
}

// ---- control ----

void TweenBase::Pause() {
    auto* c = Core();
    // Pausing a paused tween returns here, so onPause does not run twice.
    if (!ControlledHere(c) || !c->isPlaying) return;
    // The flag changes before the callback, so a callback that asks IsPlaying sees the new state.
    c->isPlaying = false;
    c->Run(c->onPause, c->version);
}

void TweenBase::Play() {
    auto* c = Core();
    if (!ControlledHere(c) || c->isPlaying) return;
    c->isPlaying = true;
    // Still waiting out its delay: OnPlay comes when the delay ends.
    if (c->delayComplete && !c->isComplete) c->Run(c->onPlay, c->version);
}

void TweenBase::TogglePause() {
    // A finished tween counts as not playing, so it takes the Play branch.
    if (IsPlaying()) Pause();
    else Play();
}

void TweenBase::Restart(bool includeDelay) {
    auto* c = Core();
    if (!ControlledHere(c)) return;
    c->Rewind(includeDelay);
    // Rewind can leave the tween dead, and a dead one must not be set playing or run onPlay.
    if (!c->alive) return;
    c->isPlaying = true;
    // If the delay is still to be waited out, onPlay is not run here.
    if (c->delayComplete) c->Run(c->onPlay, c->version);
}

void TweenBase::Rewind(bool includeDelay) {
    auto* c = Core();
    if (!ControlledHere(c)) return;
    c->Rewind(includeDelay);
}

void TweenBase::Complete() {
    auto* c = Core();
    if (!ControlledHere(c)) return;
    c->manager->CompleteCore(c);
}

void TweenBase::Kill(TweenEnd end) {
    // Unlike the other controls this has no ControlledHere test, so a nested tween is passed to
    // the manager too.
    if (auto* c = Core()) c->manager->KillCoreWith(c, end);
}

// ---- settings ----

void TweenBase::SetEaseImpl(Ease ease, float overshoot, float period) {
    auto* c = Core();
    if (!c) return;
    // Sequence::Create sets linear time, and refusing an ease here keeps it that way.
    if (c->IsSequence()) {
        LogWarning("A sequence runs on linear time; ease its tweens instead");
        return;
    }
    c->ease = ease;
    c->overshoot = overshoot;
    c->period = period;
    // A curve or function set earlier is dropped, so the latest ease call wins.
    c->curve.reset();
    c->easeFunction = nullptr;
}

void TweenBase::SetEaseCurveImpl(AnimationCurve curve) {
    auto* c = Core();
    if (!c) return;
    if (c->IsSequence()) {
        LogWarning("A sequence runs on linear time; ease its tweens instead");
        return;
    }
    // Curve and function exclude each other: each setter clears the other's field but leaves the
    // Ease value alone.
    c->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    c->easeFunction = nullptr;
}

void TweenBase::SetEaseFunctionImpl(std::function<float(float)> ease) {
    auto* c = Core();
    if (!c) return;
    if (c->IsSequence()) {
        LogWarning("A sequence runs on linear time; ease its tweens instead");
        return;
    }
    c->easeFunction = std::move(ease);
    c->curve.reset();
}

void TweenBase::SetDelayImpl(float delay) {
    auto* c = Core();
    if (!c) return;
    assert(!c->parent && "set a nested tween's delay before adding it to the sequence");
    // Once the delay has run out, a new value would come too late to hold the tween back.
    assert(!c->delayComplete && "SetDelay before the tween starts");
    c->delay = std::max(0.0f, delay);
}

void TweenBase::SetLoopsImpl(int loops, LoopType type) {
    auto* c = Core();
    if (!c) return;
    assert(!c->parent && "set a nested tween's loops before adding it to the sequence");
    // Any negative count becomes -1, meaning endless, and 0 becomes 1: -5 gives -1, 0 gives 1, 3
    // stays 3.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
}

void TweenBase::SetRelativeImpl() {
    auto* c = Core();
    if (!c) return;
    // Must be set before start-up is done, hence the check on startupDone.
    assert(!c->startupDone && "SetRelative before the tween starts (and before From)");
    c->isRelative = true;
}

void TweenBase::SetUpdateImpl(UpdateType type, TimeMode mode) {
    if (auto* c = Core()) {
        // Sets both fields together, whereas SetTimeModeImpl leaves the update type as it was.
        c->updateType = type;
        c->timeMode = mode;
    }
}

void TweenBase::SetTimeModeImpl(TimeMode mode) {
    if (auto* c = Core()) c->timeMode = mode;
}

void TweenBase::SetTimeScaleImpl(float scale) {
    // Negative scales become 0, so a scale cannot make time run backward.
    if (auto* c = Core()) c->timeScale = std::max(0.0f, scale);
}

void TweenBase::SetTargetImpl(const Identified* target) {
    // Keeps a handle instead of the raw pointer; a null target clears it.
    if (auto* c = Core()) c->target = target ? target->GetHandle() : Handle{};
}

void TweenBase::SetIdImpl(std::string id) {
    if (auto* c = Core()) c->id = std::move(id);
}

void TweenBase::SetAutoKillImpl(bool autoKill) {
    if (auto* c = Core()) c->autoKill = autoKill;
}

void TweenBase::SetHookImpl(Hook hook, TweenCallback callback) {
    auto* c = Core();
    if (!c) return;
    // Each hook holds one callback, so setting it again replaces the earlier one.
    switch (hook) {
        case Hook::Start: c->onStart = std::move(callback); break;
        case Hook::Play: c->onPlay = std::move(callback); break;
        case Hook::Pause: c->onPause = std::move(callback); break;
        case Hook::Update: c->onUpdate = std::move(callback); break;
        case Hook::StepComplete: c->onStepComplete = std::move(callback); break;
        case Hook::Complete: c->onComplete = std::move(callback); break;
        case Hook::Kill: c->onKill = std::move(callback); break;
        case Hook::Rewind: c->onRewind = std::move(callback); break;
    }
}

} // namespace engine
