#pragma once
// Tween handles. A Tween names one running tween or sequence; Tweener<T> is the handle of a
// tween of a value of type T (it adds From); Sequence (Sequence.h) adds the time-line building.
// Handles are small values (copy them freely, keep them in components across frames): they
// check a generation, so once the tween has been killed (by itself at its end, by Kill, or
// because its target was destroyed) every query reads "inactive" and every call does nothing.
//
//   Tweens::DOAnchorPos(rect, {0, 0}, 0.3f)
//       .SetEase(Ease::InOutSine)
//       .SetDelay(0.1f)
//       .OnComplete([ref = Ref(this)] { if (ref) ref->Advance(); });
//
// Settings return the handle, so they chain. Most settings only make sense before the tween
// starts (delay, loops, relative, From); ease, callbacks, time scale and target may change
// any time. A tween inside a sequence is driven by the sequence: its own delay, loops and
// ease count, set them before adding it; its update type and time mode are the sequence's.
//
// Callbacks run on the main thread inside the frame's tween pass (or inside the call that
// caused them, like Complete()). They may outlive the object that set them: capture a Ref, not
// a raw pointer, or give the tween a target so that it dies with it.

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTypes.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

using TweenCallback = std::function<void()>;

class TweenBase {
public:
    TweenBase() = default;

    // ---- queries (safe on any handle) ----
    // Not killed yet (a completed tween with SetAutoKill(false) is still active).
    bool IsActive() const;
    // Active, not paused and not complete (a tween waiting out its delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Time on the time line, without the delay; with `includeLoops` false, inside the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    std::string Id() const;

    // ---- control ----
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again (the delay again unless `includeDelay` is false).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end: final values, OnComplete, then the auto-kill. Endless tweens ignore it.
    void Complete();
    void Kill(TweenEnd end = TweenEnd::Stop);

    bool operator==(const TweenBase& o) const { return slot_ == o.slot_ && serial_ == o.serial_; }

protected:
    explicit TweenBase(detail::TweenCore* core);
    detail::TweenCore* Core() const;

    void SetEaseImpl(Ease ease, float overshoot, float period);
    void SetEaseCurveImpl(AnimationCurve curve);
    void SetEaseFunctionImpl(std::function<float(float)> ease);
    void SetDelayImpl(float delay);
    void SetLoopsImpl(int loops, LoopType type);
    void SetRelativeImpl();
    void SetUpdateImpl(UpdateType type, TimeMode mode);
    void SetTimeModeImpl(TimeMode mode);
    void SetTimeScaleImpl(float scale);
    void SetTargetImpl(const Identified* target);
    void SetIdImpl(std::string id);
    void SetAutoKillImpl(bool autoKill);
    enum class Hook { Start, Play, Pause, Update, StepComplete, Complete, Kill, Rewind };
    void SetHookImpl(Hook hook, TweenCallback callback);

    uint32_t slot_ = 0;
    uint32_t serial_ = 0;

    friend class Sequence;
};

// The chained settings, shared by every handle type (Self is the handle returned).
template <class Self>
class TweenSettings : public TweenBase {
public:
    // Easing of the tween's time (tweeners; a sequence's own time stays linear). Default OutQuad.
    Self SetEase(Ease ease) {
        SetEaseImpl(ease, -1, 0);
        return self();
    }
    // Back: overshoot; Elastic: amplitude and period.
    Self SetEase(Ease ease, float overshoot, float period = 0) {
        SetEaseImpl(ease, overshoot, period);
        return self();
    }
    Self SetEase(AnimationCurve curve) {
        SetEaseCurveImpl(std::move(curve));
        return self();
    }
    Self SetEase(std::function<float(float)> ease) {
        SetEaseFunctionImpl(std::move(ease));
        return self();
    }
    // Seconds before the tween starts (its OnStart and OnPlay come after it).
    Self SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return self();
    }
    // 0 and 1 play once, -1 loops without end (OnComplete never comes then).
    Self SetLoops(int loops, LoopType type = LoopType::Restart) {
        SetLoopsImpl(loops, type);
        return self();
    }
    // The end value is added to the start value.
    Self SetRelative() {
        SetRelativeImpl();
        return self();
    }
    Self SetUpdate(UpdateType type, TimeMode mode = TimeMode::Scaled) {
        SetUpdateImpl(type, mode);
        return self();
    }
    Self SetUpdate(TimeMode mode) {
        SetTimeModeImpl(mode);
        return self();
    }
    // Speed factor of this tween on top of its clock.
    Self SetTimeScale(float scale) {
        SetTimeScaleImpl(scale);
        return self();
    }
    // What Kill(target) finds; the tween dies quietly when the target is destroyed.
    Self SetTarget(const Identified* target) {
        SetTargetImpl(target);
        return self();
    }
    Self SetId(std::string id) {
        SetIdImpl(std::move(id));
        return self();
    }
    // With false, the completed tween stays (at its end) until killed, so it can be restarted.
    Self SetAutoKill(bool autoKill) {
        SetAutoKillImpl(autoKill);
        return self();
    }

    // Once, when it first starts, after the delay.
    Self OnStart(TweenCallback fn) {
        SetHookImpl(Hook::Start, std::move(fn));
        return self();
    }
    // When it starts playing after the delay, and whenever it resumes from a pause.
    Self OnPlay(TweenCallback fn) {
        SetHookImpl(Hook::Play, std::move(fn));
        return self();
    }
    Self OnPause(TweenCallback fn) {
        SetHookImpl(Hook::Pause, std::move(fn));
        return self();
    }
    // After every step that moved it.
    Self OnUpdate(TweenCallback fn) {
        SetHookImpl(Hook::Update, std::move(fn));
        return self();
    }
    // At the end of every loop (the last one included).
    Self OnStepComplete(TweenCallback fn) {
        SetHookImpl(Hook::StepComplete, std::move(fn));
        return self();
    }
    // At the end of the last loop; never for a tween killed before it.
    Self OnComplete(TweenCallback fn) {
        SetHookImpl(Hook::Complete, std::move(fn));
        return self();
    }
    // When killed, by itself at its end or from outside (not when its target was destroyed).
    Self OnKill(TweenCallback fn) {
        SetHookImpl(Hook::Kill, std::move(fn));
        return self();
    }
    Self OnRewind(TweenCallback fn) {
        SetHookImpl(Hook::Rewind, std::move(fn));
        return self();
    }

protected:
    TweenSettings() = default;
    explicit TweenSettings(detail::TweenCore* core) : TweenBase(core) {}
    explicit TweenSettings(const TweenBase& other) : TweenBase(other) {}

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// A handle to any tween or sequence.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween(const TweenBase& any) : TweenSettings<Tween>(any) {}
};

// A tween of one value of type T (float, Vector2, Vector3, Color, Quaternion).
template <class T>
class Tweener final : public TweenSettings<Tweener<T>> {
public:
    Tweener() = default;
    explicit Tweener(detail::TweenCore* core) : TweenSettings<Tweener<T>>(core) {}

    // Turns it around: the value jumps to the end value now and tweens back to where it was.
    Tweener From();
    // Starts from `value` (the value jumps there now) instead of the present value.
    Tweener From(T value);

private:
    detail::TweenerCore<T>* Typed() const { return static_cast<detail::TweenerCore<T>*>(this->Core()); }
};

template <class T>
Tweener<T> Tweener<T>::From() {
    if (auto* core = Typed()) {
        assert(!core->startupDone && "From() before the tween starts");
        if (!core->startupDone) core->MakeFrom(nullptr);
    }
    return *this;
}

template <class T>
Tweener<T> Tweener<T>::From(T value) {
    if (auto* core = Typed()) {
        assert(!core->startupDone && "From() before the tween starts");
        if (!core->startupDone) core->MakeFrom(&value);
    }
    return *this;
}

} // namespace engine
