#pragma once
// The state of one tween or sequence, owned by the TweenManager (or by the sequence it was
// added to). Scene code never touches these: it holds Tween / Tweener<T> / Sequence handles,
// which find their core through the manager and read as inactive once it has been killed.
//
// Sections: [time line] how elapsed time maps to loops and positions; [TweenerCore] one value
// between a getter and a setter; [SequenceCore] a time line of nested tweens and callbacks.
//
// [time line]
// A tween's elapsed time runs from 0 to loops × duration (endless with loops = -1), after its
// delay. Goto(time) walks there loop by loop, forward or backward, and for each stretch inside a
// loop calls PlayWithinLoop(from, to): a tweener sets its value at `to`, a sequence plays its
// items between the two positions. Between loops it runs OnStepComplete; at the end it marks
// the tween complete and its completion callbacks run (at once, or sorted by the moment of the
// frame at which they completed when a manager pass collects them).
//
// Re-entrancy: any callback may kill, rewind, restart or complete this tween or any other, and
// start new tweens. Each operation that moves a tween bumps its `version`; a walk in progress
// notices the change after every callback and stops.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class TweenManager;
}

namespace engine::detail {

class TweenCore;

// The completions collected during one pass of the manager.
struct TweenPass {
    struct Completion {
        double moment;    // fraction of the frame at which the tween completed
        uint64_t order;   // ties go by the order the pass reached them
        TweenCore* core;
        uint32_t serial;
        uint32_t version;
    };
    std::vector<Completion> completions;
    double currentMoment = 0;
};

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    virtual bool IsSequence() const { return false; }

    // ---- identity (set by the manager) ----
    TweenManager* manager = nullptr;
    uint32_t slot = 0;
    uint32_t serial = 0;
    bool alive = true;
    class SequenceCore* parent = nullptr;

    // ---- settings ----
    double duration = 0;  // one loop
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = -1;
    float period = 0;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<float(float)> easeFunction;
    UpdateType updateType = UpdateType::Normal;
    TimeMode timeMode = TimeMode::Scaled;
    float timeScale = 1;
    Handle target;
    std::string id;
    bool autoKill = true;
    bool isRelative = false;

    std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill, onRewind;

    // ---- state ----
    bool isPlaying = true;
    bool delayComplete = false;
    double elapsedDelay = 0;
    bool startupDone = false;
    bool startFired = false;
    double elapsed = 0;     // on the time line, without the delay
    int completedLoops = 0;
    bool isComplete = false;
    bool completionFired = false;
    uint32_t version = 0;

    bool Infinite() const { return loops < 0; }
    double FullDuration() const;
    bool HasTarget() const { return !target.IsNull(); }
    bool TargetGone() const { return HasTarget() && !Registry::Resolve(target); }
    float EasedFraction(float t) const;

    // One frame of a top-level tween: the delay first, then the time line. `pass` collects the
    // completion instead of running it at once.
    void Advance(double deltaTime, TweenPass& pass);

    // Moves along the time line to `time` (clamped). With `callbacks` false nothing but the
    // values change. Completion callbacks go to `pass` when given, else run now.
    void Goto(double time, bool callbacks, TweenPass* pass = nullptr);

    // OnStepComplete of the last loop, OnComplete, then the auto-kill of a top-level tween; once.
    void FireCompletion();

    // Back to the start (values included) without callbacks other than OnRewind; paused.
    void Rewind(bool includeDelay);

    // Runs a callback; false when it killed or moved this tween (the caller stops then).
    bool Run(const std::function<void()>& fn, uint32_t expectedVersion);

protected:
    // Captures start values on the first Goto.
    virtual void Startup() {}
    // Plays the stretch [from, to] of loop `loopIndex` (both positions inside the loop).
    // Returns false when a callback killed or moved this tween.
    virtual bool PlayWithinLoop(double from, double to, int loopIndex, bool callbacks, bool freshLoop) = 0;
    // The time line enters loop `loopIndex` going forward, or loop `loopIndex` at its end going
    // backward.
    virtual void EnterLoop(int loopIndex) {}
    virtual void EnterLoopBackward(int loopIndex) {}

private:
    void EnsureStartup();
    void GotoForward(double time, bool callbacks, TweenPass* pass, uint32_t v);
    void GotoBackward(double time, bool callbacks, uint32_t v);
    bool freshLoop_ = true;  // nothing of the current loop has been played yet
};

// ---- [TweenerCore] ----

// A rotation tween works on Euler angles: the start comes from the object's rotation, the value
// is applied as Quaternion::Euler, and the change is wrapped per axis for RotateMode::Fast.
enum class AngleMode { None, Fast, Beyond360 };

template <class T>
class TweenerCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue{};  // as given (relative ends are added to the start at startup)
    T start{}, end{}, change{};
    AngleMode angleMode = AngleMode::None;
    // A blendable tween adds how far it moved since its last step to the present value, so
    // that several of them on one property add up instead of overwriting each other.
    // Its change is measured from the value when it was made (blendOrigin), so that tweens made
    // together on one property do not see each other's first steps.
    bool blendable = false;
    T blendOrigin{};
    T applied{};

    // From the authored end (or `fromValue`) to the present value; the value jumps now.
    void MakeFrom(const T* fromValue) {
        if (blendable) return;
        T current = getter();
        T authoredEnd = isRelative ? Add(current, endValue) : endValue;
        if (fromValue) {
            start = *fromValue;
            end = authoredEnd;
        } else {
            start = authoredEnd;
            end = current;
        }
        ComputeChange();
        startupDone = true;
        if (!TargetGone()) setter(start);
    }

protected:
    void Startup() override {
        if (blendable) {
            change = isRelative ? endValue : Sub(endValue, blendOrigin);
            start = T{};
            applied = T{};
            return;
        }
        start = getter();
        end = isRelative ? Add(start, endValue) : endValue;
        ComputeChange();
    }

    bool PlayWithinLoop(double, double to, int loopIndex, bool callbacks, bool) override {
        float t = duration > 0 ? float(to / duration) : 1.0f;
        if (loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
        float eased = EasedFraction(t);
        if (TargetGone()) return true;
        if (blendable) {
            T now = Interpolate(start, change, eased);
            if (loopType == LoopType::Incremental) now = Add(now, Scale(change, float(loopIndex)));
            T delta = Sub(now, applied);
            applied = now;
            setter(Add(getter(), delta));
            return true;
        }
        T value = Interpolate(start, change, eased);
        if (loopType == LoopType::Incremental && loopIndex > 0) value = Add(value, Scale(change, float(loopIndex)));
        setter(value);
        return true;
    }

private:
    void ComputeChange() {
        if constexpr (std::is_same_v<T, Vector3>) {
            if (angleMode != AngleMode::None) {
                if (isRelative) change = endValue;
                else if (angleMode == AngleMode::Fast)
                    change = {DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y), DeltaAngle(start.z, end.z)};
                else change = end - start;
                return;
            }
        }
        change = Sub(end, start);
    }

    // Quaternions interpolate the short way between start and end; everything else linearly.
    T Interpolate(const T& a, const T& delta, float t) const {
        if constexpr (std::is_same_v<T, Quaternion>) {
            if (blendable) return Quaternion::Slerp(Quaternion{}, delta, t);
            return Quaternion::Slerp(a, end, t);
        } else {
            return a + delta * t;
        }
    }
    static T Add(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Quaternion>) return (a * b).Normalized();
        else return a + b;
    }
    static T Sub(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Quaternion>) return (b.Inverse() * a).Normalized();
        else return a - b;
    }
    static T Scale(const T& a, float k) {
        if constexpr (std::is_same_v<T, Quaternion>) return Quaternion::Slerp(Quaternion{}, a, k);
        else return a * k;
    }
};

// ---- [SequenceCore] ----

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;   // on the sequence's time line (a nested tween's delay included)
        double length = 0;  // a nested tween's whole time line (0 for callbacks)
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
        double lastLocal = -1;  // where the nested tween was last put (-1: not reached yet)
    };

    bool IsSequence() const override { return true; }

    void Insert(double at, std::unique_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void Prepend(std::unique_ptr<TweenCore> tween);
    void PrependInterval(double interval);
    void AppendInterval(double interval);
    double lastInsertTime = 0;

    std::vector<Item>& Items() { return items_; }

protected:
    bool PlayWithinLoop(double from, double to, int loopIndex, bool callbacks, bool freshLoop) override;
    void EnterLoop(int loopIndex) override;
    void EnterLoopBackward(int loopIndex) override;

private:
    void AddItem(Item item);
    bool PlayForward(double from, double to, bool callbacks, bool inclusiveStart);
    bool PlayBackward(double from, double to, bool callbacks);
    bool Move(Item& item, double position, bool callbacks, uint32_t v);

    std::vector<Item> items_;  // sorted by start; equal starts keep the order they were added
};

} // namespace engine::detail
