#pragma once
// DoAnimationController: the base of the three animation components. It holds the authored step
// list, the index of the step that plays (or plays next), the chaining rule, the events and the
// restore of the element's starting state; the concrete components start each step's tweens.
//
// Chaining, after the tween that finishes a step completes:
//   currentAnimation += 1
//   past the last step: currentAnimation = 0, OnCompleted, OnEndedCallBack, the restore (with
//     restoreOnEnd), then step 0 again when inLoop (raising OnStartedCallBack again)
//   otherwise: the new step plays by itself when it has playOnAwake; else it waits for the next
//     ActiveAnimation()
// A step for which nothing is started never completes: the chain stops at it.
//
// Enabled: an empty list gets one default step (a Move of 0.3 s to the origin that does not play
// by itself); then step 0 plays when it is current and has playOnAwake.
// Disabled: with rewindOnDisable back to step 0 and the transform's tweens stopped; with
// restoreOnEnd position, scale and rotation restored; then the concrete component stops the
// tweens of its graphic.
//
// Other screens start a component by the message "ActiveAnimation". Main thread only.

#include "shell/AnimationAssistant.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace halden {

class DoAnimationController : public engine::Component {
public:
    DoAnimationController() = default;
    DoAnimationController(const DoAnimationController&) = default;

    engine::Vector3 originPosition{};
    engine::Vector3 originScale{};
    // Never recorded by the components: (0,0,0) unless set.
    engine::Vector3 originRotation{};
    int currentAnimation = 0;
    std::vector<AnimationAssistant> listAux;
    bool useTimeScale = true;
    bool inLoop = false;
    bool restoreOnEnd = false;
    bool restoreOnDisable = false;  // authored, not read
    bool rewindOnDisable = false;
    engine::Event<> OnStartedCallBack;
    engine::Event<> OnEndedCallBack;
    // Called after the last step, before OnEndedCallBack (code subscribes here).
    engine::Event<> OnCompleted;

    int CurrentAnimation() const { return currentAnimation; }

    // Plays the step at currentAnimation (raising OnStartedCallBack when it is step 0). An index
    // outside the list plays nothing.
    void ActiveAnimation();
    // currentAnimation = newIndex, then plays it; an index outside the list is refused (logged)
    // and leaves the current index as it was.
    void ActiveAnimation(int newIndex);
    void RewindAndActiveAnimation();
    void Rewind();
    // Stops the transform's running tweens without completing them.
    void StopAnimations();
    // The list itself: callers may replace its steps.
    std::vector<AnimationAssistant>& GetList() { return listAux; }
    void SetInloop(bool loop) { inLoop = loop; }

    // World position = originPosition (the UI components set the anchored position instead).
    virtual void RestorePosition();
    // Rotation from the Euler angles originRotation.
    virtual void RestoreRotation();

protected:
    // Starts the tweens of one step; false when the type starts nothing for this component.
    virtual bool PlayStep(const AnimationAssistant& step) = 0;

    // The standard settings of the tween that finishes a step (easing, delay, loops, time mode,
    // completion → advance), and those of a companion (the same without the completion).
    template <class T>
    T Finishing(T tween, const AnimationAssistant& step) {
        return Companion(tween, step).OnComplete(AdvanceCallback());
    }
    template <class T>
    T Companion(T tween, const AnimationAssistant& step) {
        return tween.SetEase(step.animationCurve).SetDelay(step.delay).SetLoops(step.loops).SetUpdate(TimeMode());
    }
    engine::TimeMode TimeMode() const { return useTimeScale ? engine::TimeMode::Scaled : engine::TimeMode::Realtime; }
    engine::TweenCallback AdvanceCallback();

    void Awake() override;
    // The base behaviour on enabling; the concrete components call it where their order needs it.
    void EnableBase();
    // The base behaviour on disabling (rewind, restore); the components then stop their graphic's tweens.
    void DisableBase();
    void RestoreAll();

private:
    void Advance();
};

} // namespace halden
