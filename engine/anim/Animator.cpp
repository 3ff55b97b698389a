/*
 * Runs a state machine whose states carry callbacks and tweens. Parameters, states and transitions
 * are authored first; setters then only store values, and LateUpdate acts on them once per frame:
 * it advances the state's clock, calls onUpdate, reports ends and takes at most one transition.
 * Play changes state at once when the animator is running, else it leaves a request in pending_
 * for the next LateUpdate. A current_ of -1 means no state has been entered yet. Callbacks may
 * change state or destroy the animator, so the code checks a Ref and current_ after many of them.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {
const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
    }
    return "?";
}
} // namespace

Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      timeMode(other.timeMode),
      keepStateOnDisable(other.keepStateOnDisable),
      defaultState(other.defaultState),
      onStateEnter(other.onStateEnter),
      onStateExit(other.onStateExit),
      onStateEnd(other.onStateEnd),
      parameters_(other.parameters_),
      states_(other.states_),
      transitions_(other.transitions_) {
    // A copy takes the authored setup but not the progress: parameters go back to their defaults,
    // and the clock, current state and running tweens are not in the list above.
    for (auto& p : parameters_) p.value = p.def.defaultValue;
}

// ---- authoring ----

void Animator::AddParameter(AnimatorParameter parameter) {
    for (auto& p : parameters_) {
        if (p.def.name == parameter.name) {
            Warn("Animator on " + Name() + ": parameter '" + parameter.name + "' is declared twice; the first one stays");
            return;
        }
    }
    // Read before the parameter is moved from on the next line.
    float value = parameter.defaultValue;
    parameters_.push_back({std::move(parameter), value});
}

void Animator::AddState(AnimatorState state) {
    // Transitions refer to states by name, and an empty `from` stands for any state, so an empty
    // or repeated name would be ambiguous. The check exists only in builds with asserts.
    assert(!state.name.empty() && StateIndex(state.name) < 0 && "animator states need distinct names");
    states_.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition) {
    // A transition without conditions or exit time would fire on every frame.
    assert((!transition.conditions.empty() || transition.hasExitTime) && "a transition needs a condition or an exit time");
    transitions_.push_back(std::move(transition));
}

// ---- parameters ----

void Animator::Warn(const std::string& what) const {
    // insert reports whether the text is new, so each distinct message is logged once per animator
    // even when a transition repeats it every frame.
    if (warned_.insert(what).second) LogWarning(what);
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* operation) {
    // The cast is sound because this overload runs on a non-const animator; the const one holds
    // the whole lookup.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, type, operation));
}

// Null for an unknown name and for a name of another type, with a warning in both cases. Setters
// then change nothing, and getters give false or 0.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* operation) const {
    for (auto& p : parameters_) {
        if (p.def.name != name) continue;
        if (p.def.type != type) {
            Warn("Animator on " + Name() + ": " + operation + " on '" + std::string(name) + "', which is a " + TypeWord(p.def.type));
            return nullptr;
        }
        return &p;
    }
    Warn("Animator on " + Name() + ": " + operation + " on '" + std::string(name) + "', which does not exist");
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set over any number of frames until a transition that reads it is taken or
    // ResetTrigger clears it.
    if (auto* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto* p = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && p->value != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    auto* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    // Parameters of all types share one float, so integers are exact only up to 16,777,216 in
    // size.
    if (auto* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->value = float(value);
}

int Animator::GetInteger(std::string_view name) const {
    auto* p = Find(name, AnimatorParameterType::Int, "GetInteger");
    return p ? int(p->value) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->value : 0;
}

bool Animator::HasParameter(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.def.name == name) return true;
    return false;
}

// ---- states ----

int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

bool Animator::HasState(std::string_view state) const { return StateIndex(state) >= 0; }

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    // Before the first evaluation it names the state that will be entered: the one asked for by
    // Play, else the default, else the first.
    int shown = current_ >= 0 ? current_ : pending_;
    if (shown < 0 && !states_.empty()) shown = defaultState.empty() ? 0 : StateIndex(defaultState);
    return shown >= 0 ? states_[shown].name : none;
}

float Animator::GetNormalizedTime() const {
    if (current_ < 0) return pending_ >= 0 ? pendingTime_ : 0;
    const float d = states_[current_].duration;
    // Not limited to 1: a state of 2 s that has run for 5 s gives 2.5, looping or not. Exit times
    // are compared with this total, not with the position inside a round. A state without duration
    // counts as complete.
    return d > 0 ? float(time_ / d) : 1.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int index = StateIndex(state);
    if (index < 0) {
        Warn("Animator on " + Name() + ": Play('" + std::string(state) + "'), a state that does not exist");
        return;
    }
    // Only the latest request is kept; a second Play before the next evaluation replaces the
    // first.
    if (current_ < 0 || !IsActiveAndEnabled()) {
        pending_ = index;
        pendingTime_ = normalizedTime;
        return;
    }
    Leave();
    Enter(index, normalizedTime);
}

float Animator::Delta() const {
    // Holds the animator's speed only; LateUpdate multiplies by the state's own. A 0.02 s frame at
    // speed 2 in a state of speed 0.5 advances the clock by 0.02 s.
    return (timeMode == TimeMode::Realtime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
}

void Animator::Enter(int index, float normalizedTime) {
    current_ = index;
    // Copies: a callback may author more states, which moves the vector.
    const std::string name = states_[index].name;
    const float stateSpeed = states_[index].speed;
    const auto onEnter = states_[index].onEnter;
    const auto makers = states_[index].tweens;
    // Starting at 0.5 in a state of 2 s sets the clock to 1 s; negative starts are raised to 0.
    time_ = double(std::max(0.0f, normalizedTime)) * states_[index].duration;
    // Rearms the end event, so a state entered again reports its end again.
    ended_ = false;
    Ref<Animator> self(this);
    if (onEnter) {
        onEnter(*this);
        if (!self || current_ != index) return;  // the callback moved on already
    }
    for (auto& make : makers) {
        if (!make) continue;
        Tween tween = make(*this);
        if (!self || current_ != index) return;
        tween.SetUpdate(timeMode);
        // The scale is set once, as the tween starts, while the state's clock reads `speed` anew
        // each frame.
        if (speed * stateSpeed != 1) tween.SetTimeScale(speed * stateSpeed);
        tweens_.push_back(tween);
    }
    onStateEnter.Invoke(name);
}

void Animator::StopTweens() {
    // The list is emptied before the first Kill, so code that reaches tweens_ during the loop
    // cannot disturb the iteration.
    auto running = std::move(tweens_);
    tweens_.clear();
    for (auto& t : running) t.Kill(TweenEnd::Stop);
}

void Animator::Leave() {
    if (current_ < 0) return;
    const int index = current_;
    const std::string name = states_[index].name;
    // Tweens stop before the exit callbacks, so values those callbacks set are not overwritten by
    // the state being left. current_ keeps the old index until Enter replaces it.
    StopTweens();
    if (states_[index].onExit) {
        auto call = states_[index].onExit;
        call(*this);
    }
    onStateExit.Invoke(name);
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const Parameter* p = nullptr;
    for (auto& candidate : parameters_)
        if (candidate.def.name == c.parameter) p = &candidate;
    if (!p) {
        Warn("Animator on " + Name() + ": a transition reads '" + c.parameter + "', which does not exist");
        return false;
    }
    switch (c.mode) {
        case AnimatorConditionMode::If: return p->value != 0;
        case AnimatorConditionMode::IfNot: return p->value == 0;
        // Both sides are rounded, so a float parameter of 2.4 equals a threshold of 2. Greater and
        // Less compare the raw values.
        case AnimatorConditionMode::Equals: return std::lround(p->value) == std::lround(c.threshold);
        case AnimatorConditionMode::NotEqual: return std::lround(p->value) != std::lround(c.threshold);
        case AnimatorConditionMode::Greater: return p->value > c.threshold;
        case AnimatorConditionMode::Less: return p->value < c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    if (current_ < 0) return false;
    const float normalized = GetNormalizedTime();
    // Any-state transitions come first, then those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& tr : transitions_) {
            const bool anyState = tr.from.empty();
            // The first pass takes only transitions with an empty `from`, the second only the
            // others; within a pass the order of adding decides.
            if (anyState != (pass == 0)) continue;
            if (!anyState && tr.from != states_[current_].name) continue;
            const int target = StateIndex(tr.to);
            if (target < 0) {
                Warn("Animator on " + Name() + ": a transition leads to '" + tr.to + "', a state that does not exist");
                continue;
            }
            // Without this, an any-state transition whose condition stays true would restart its
            // own target every frame.
            if (anyState && target == current_ && !tr.canTransitionToSelf) continue;
            // The small tolerance keeps a rounding error in the clock from delaying the transition
            // by a frame.
            if (tr.hasExitTime && normalized + 1e-6f < tr.exitTime) continue;
            bool holds = true;
            for (auto& c : tr.conditions) holds = holds && ConditionHolds(c);
            // Triggers are spent only below this point, so one whose transition is still held back
            // by another condition or an exit time stays set.
            if (!holds) continue;
            // The triggers it used are spent.
            for (auto& c : tr.conditions)
                for (auto& p : parameters_)
                    if (p.def.name == c.parameter && p.def.type == AnimatorParameterType::Trigger) p.value = 0;
            Ref<Animator> self(this);
            Leave();
            if (!self) return true;
            Enter(target, 0);
            return true;
        }
    }
    return false;
}

void Animator::CheckEnd(double previousTime) {
    if (current_ < 0) return;
    const AnimatorState& state = states_[current_];
    const std::string name = state.name;
    if (state.duration <= 0) {
        // Reported once per entry, even for a looping state, as a length of 0 has no rounds to
        // count.
        if (!ended_) {
            ended_ = true;
            onStateEnd.Invoke(name);
        }
        return;
    }
    if (!state.loop) {
        if (!ended_ && time_ + 1e-6 >= state.duration) {
            ended_ = true;
            onStateEnd.Invoke(name);
        }
        return;
    }
    // A looping state ends a round at every multiple of its duration.
    const auto rounds = [&](double t) { return std::floor((t + 1e-6) / state.duration); };
    // A long frame can finish several rounds, and each is reported: with a duration of 2 s, going
    // from 1.9 s to 6.1 s raises the count from 0 to 3 and fires three times.
    for (double r = rounds(previousTime); r < rounds(time_); r += 1) onStateEnd.Invoke(name);
}

void Animator::LateUpdate() {
    if (states_.empty()) return;
    // Its clock matters while a state plays (or loops) and while a transition waits for an exit
    // time; a state that has ended waits for parameters, which change in frames anyway.
    bool timed = current_ < 0 || !ended_ || states_[current_].loop;
    for (const AnimatorTransition& t : transitions_) timed |= t.hasExitTime;
    if (timed) Engine::RequestFrame();
    Ref<Animator> self(this);
    if (current_ < 0) {
        int entry = pending_ >= 0 ? pending_ : (defaultState.empty() ? 0 : StateIndex(defaultState));
        if (entry < 0) {
            Warn("Animator on " + Name() + ": the default state '" + defaultState + "' does not exist");
            entry = 0;
        }
        const float at = pending_ >= 0 ? pendingTime_ : 0;
        // Cleared before Enter runs the callbacks, so the request is used once.
        pending_ = -1;
        Enter(entry, at);
        if (!self) return;
        // Passing the current time as the previous one reports no loop rounds, but a state without
        // duration, or a non-looping one entered at its end, reports its end right away.
        CheckEnd(time_);
        if (!self) return;
        TryTransitions();
        return;
    }
    if (pending_ >= 0) {
        // Play() while switched off, with the state kept: it takes over now.
        const int next = pending_;
        pending_ = -1;
        Leave();
        if (!self) return;
        Enter(next, pendingTime_);
        // The clock of the new state starts to advance in the next frame.
        return;
    }
    const int index = current_;
    const AnimatorState& state = states_[index];
    const double before = time_;
    time_ += double(Delta()) * state.speed;
    if (state.onUpdate) {
        float clip = 1;
        if (state.duration > 0) {
            double t = time_ / state.duration;
            // A looping state passes its position within the round, a non-looping one stops at 1:
            // after 2.5 durations onUpdate gets 0.5 or 1.
            clip = state.loop ? float(t - std::floor(t)) : float(std::min(1.0, t));
        }
        // Called through a copy, because the callback may add states and move the vector that
        // `state` refers to.
        auto call = state.onUpdate;
        call(*this, clip);
        if (!self || current_ != index) return;
    }
    // Ends come before transitions, so a state left at exit time 1 still reports its end in that
    // frame.
    CheckEnd(before);
    if (!self || current_ != index) return;
    TryTransitions();
}

void Animator::OnEnable() {
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        // A Play made while disabled is still in pending_ and takes precedence over the default
        // state.
        current_ = -1;  // the next evaluation enters the entry state again
        time_ = 0;
        return;
    }
    // Reached when no reset is due, above all with keepStateOnDisable, where OnDisable paused
    // these tweens.
    for (auto& t : tweens_) t.Play();
}

void Animator::OnDisable() {
    if (keepStateOnDisable) {
        for (auto& t : tweens_) t.Pause();
        return;
    }
    StopTweens();
    // The reset waits for OnEnable, so the last state's name can still be read while disabled. The
    // exit callbacks are not run on this path.
    if (current_ >= 0) resetOnEnable_ = true;
}

void Animator::OnDestroy() { StopTweens(); }

} // namespace engine
