#pragma once
// Animator: a small state machine of named states driven by named parameters. Scene builders
// author what each state does (callbacks and tweens); the animator decides which state runs.
//
//   auto* anim = overlay->AddComponent<Animator>();
//   anim->AddTrigger("fadeOut");
//   anim->AddState({.name = "Idle", .duration = 0});
//   anim->AddState({.name = "FadeOut", .duration = 0.5f,
//                   .tweens = {[](Animator& a) -> Tween { return Tweens::DOFade(a.GetComponent<CanvasGroup>(), 1, 0.5f); }}});
//   anim->AddTransition({.from = "", .to = "FadeOut", .conditions = {AnimatorCondition::Trigger("fadeOut")}});
//   ...
//   anim->SetTrigger("fadeOut");   // the overlay fades in this frame
//
// Frame by frame (the animator works in LateUpdate, so it sees every parameter set by an Update
// or a task in the same frame):
//
//   first evaluation   enter the entry state (Play()'s, else defaultState, else the first added)
//                      at its start; then look for a transition (no time passes)
//   later frames       the state's time += delta × speed × state speed (scaled or real time);
//                      onUpdate(clip position); onStateEnd when its time reaches the duration
//                      (once, or at every round of a looping state); then look for a transition
//   transition         any-state transitions first, then the current state's, in the order
//                      added; the first whose conditions all hold (and whose exit time has come)
//                      fires: its trigger parameters are reset, the state is left (onExit, its
//                      tweens stopped, onStateExit) and the target entered (time 0, onEnter, its
//                      tweens started, onStateEnter). One transition per frame.
//
// Switched off (SetEnabled(false), or the object hidden) the animator neither advances nor
// transitions; parameters set meanwhile wait. By default switching it off also stops the state's
// tweens and switching it on again starts over from the entry state; with keepStateOnDisable
// it pauses and resumes instead.
//
// Triggers stay set until a transition uses them or ResetTrigger clears them. Unknown
// parameters and states are logged (once per name) and ignored.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode {
    If,        // trigger set / bool true
    IfNot,     // bool false
    Equals,    // int equals the threshold
    NotEqual,  // int differs from the threshold
    Greater,   // int or float above the threshold
    Less,      // int or float below the threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) { return {std::move(name), AnimatorConditionMode::If, 0}; }
    static AnimatorCondition IsTrue(std::string name) { return {std::move(name), AnimatorConditionMode::If, 0}; }
    static AnimatorCondition IsFalse(std::string name) { return {std::move(name), AnimatorConditionMode::IfNot, 0}; }
    static AnimatorCondition Equals(std::string name, int value) { return {std::move(name), AnimatorConditionMode::Equals, float(value)}; }
    static AnimatorCondition NotEqual(std::string name, int value) {
        return {std::move(name), AnimatorConditionMode::NotEqual, float(value)};
    }
    static AnimatorCondition Greater(std::string name, float value) { return {std::move(name), AnimatorConditionMode::Greater, value}; }
    static AnimatorCondition Less(std::string name, float value) { return {std::move(name), AnimatorConditionMode::Less, value}; }
};

struct AnimatorTransition {
    std::string from;  // the state it leaves; empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Only once the state's normalised time has reached exitTime (1: the end of its clip).
    bool hasExitTime = false;
    float exitTime = 1;
    // For any-state transitions: whether it may fire while `to` is already the current state.
    bool canTransitionToSelf = false;
};

// What a state does, authored by the scene builder. The callbacks get the animator, so they
// need not capture it (an Instantiate'd copy calls them with the copy).
struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds of its clip at speed 1; 0 ends at once
    bool loop = false;
    float speed = 1;
    std::function<void(Animator&)> onEnter;
    // The clip position 0..1 (a looping state: within the present round), every evaluation.
    std::function<void(Animator&, float)> onUpdate;
    std::function<void(Animator&)> onExit;
    // Started on entering (on the animator's clock and speed), stopped without completing when
    // the state is left.
    std::vector<std::function<Tween(Animator&)>> tweens;
};

class Animator : public Component {
public:
    Animator() = default;
    // A copy has the same parameters (at their defaults), states and transitions, and starts
    // from its entry state.
    Animator(const Animator& other);
    const char* TypeName() const override { return "Animator"; }

    // ---- authored ----
    float speed = 1;
    TimeMode timeMode = TimeMode::Scaled;
    bool keepStateOnDisable = false;
    std::string defaultState;  // empty: the first state added

    Event<std::string> onStateEnter;  // the state's name
    Event<std::string> onStateExit;
    Event<std::string> onStateEnd;    // its clip reached its end

    void AddParameter(AnimatorParameter parameter);
    void AddTrigger(std::string name) { AddParameter({std::move(name), AnimatorParameterType::Trigger, 0}); }
    void AddBool(std::string name, bool value = false) { AddParameter({std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f}); }
    void AddInteger(std::string name, int value = 0) { AddParameter({std::move(name), AnimatorParameterType::Int, float(value)}); }
    void AddFloat(std::string name, float value = 0) { AddParameter({std::move(name), AnimatorParameterType::Float, value}); }
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);

    // ---- parameters ----
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- states ----
    // Leaves the current state for `state` at once, at `normalizedTime` of its clip. Before the
    // animator first runs (or while it is switched off) the state becomes the entry state.
    void Play(std::string_view state, float normalizedTime = 0);
    // The running state, or the one it will enter first.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view state) const { return GetCurrentStateName() == state; }
    // Seconds in the state ÷ its duration: passes 1 and counts rounds of a looping state.
    float GetNormalizedTime() const;
    bool HasState(std::string_view state) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Parameter {
        AnimatorParameter def;
        float value = 0;
    };

    Parameter* Find(std::string_view name, AnimatorParameterType type, const char* operation);
    const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* operation) const;
    int StateIndex(std::string_view name) const;
    void Warn(const std::string& what) const;
    float Delta() const;
    void Enter(int state, float normalizedTime);
    void Leave();
    void StopTweens();
    bool ConditionHolds(const AnimatorCondition& condition) const;
    bool TryTransitions();
    void CheckEnd(double previousTime);

    std::vector<Parameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;

    // ---- running ----
    int current_ = -1;    // index in states_, -1 before the first evaluation
    int pending_ = -1;    // Play() before running: the entry state
    float pendingTime_ = 0;
    double time_ = 0;     // seconds in the current state (state speed included)
    bool ended_ = false;  // onStateEnd sent for a non-looping state
    bool resetOnEnable_ = false;
    std::vector<Tween> tweens_;
    mutable std::set<std::string> warned_;
};

} // namespace engine
