/*
 * Plays a list of animation steps one after another. ActiveAnimation hands the current step to the
 * concrete component's PlayStep, whose finishing tween calls Advance, and Advance either plays the
 * next step, waits, or ends the round.
 */
#include "shell/DoAnimationController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace halden {

void DoAnimationController::Awake() {
    // The cast picks the overload without parameters.
    AddMessage("ActiveAnimation", static_cast<void (DoAnimationController::*)()>(&DoAnimationController::ActiveAnimation));
}

void DoAnimationController::ActiveAnimation() {
    if (currentAnimation < 0 || currentAnimation >= int(listAux.size())) return;
    if (currentAnimation == 0) OnStartedCallBack.Invoke();
    // The list may be replaced by a listener of OnStartedCallBack.
    if (currentAnimation >= int(listAux.size())) return;
    // A copy, so the step stays valid even if the list is replaced while it is being started.
    const AnimationAssistant step = listAux[currentAnimation];
    PlayStep(step);
}

void DoAnimationController::ActiveAnimation(int newIndex) {
    if (newIndex < 0 || newIndex >= int(listAux.size())) {
        engine::LogError("La animacion " + std::to_string(newIndex) + " no existe en " + Name());
        return;
    }
    currentAnimation = newIndex;
    ActiveAnimation();
}

void DoAnimationController::RewindAndActiveAnimation() {
    Rewind();
    ActiveAnimation();
}

void DoAnimationController::Rewind() {
    currentAnimation = 0;
    StopAnimations();
}

void DoAnimationController::StopAnimations() { engine::Tweens::Kill(GetTransform()); }

void DoAnimationController::RestorePosition() { GetTransform()->SetPosition(originPosition); }

void DoAnimationController::RestoreRotation() { GetTransform()->SetEulerAngles(originRotation); }

void DoAnimationController::RestoreAll() {
    RestorePosition();
    GetTransform()->SetLocalScale(originScale);
    RestoreRotation();
}

engine::TweenCallback DoAnimationController::AdvanceCallback() {
    // The tween may outlive the component, so the callback checks a Ref before advancing.
    return [self = engine::Ref<DoAnimationController>(this)] {
        if (DoAnimationController* c = self.Get()) c->Advance();
    };
}

void DoAnimationController::Advance() {
    currentAnimation += 1;
    if (currentAnimation >= int(listAux.size())) {
        // Reset before the events, so a listener that calls ActiveAnimation starts from step 0. In
        // a list of three, finishing step 2 makes the index 3 and then 0.
        currentAnimation = 0;
        OnCompleted.Invoke();
        OnEndedCallBack.Invoke();
        if (restoreOnEnd) RestoreAll();
        if (inLoop) ActiveAnimation();
        return;
    }
    // A step without playOnAwake stays current and waits for a call.
    if (listAux[currentAnimation].playOnAwake) ActiveAnimation();
}

void DoAnimationController::EnableBase() {
    if (listAux.empty()) listAux.emplace_back();
    if (currentAnimation == 0 && listAux[0].playOnAwake) ActiveAnimation();
}

void DoAnimationController::DisableBase() {
    // Rewinding comes first because it stops the transform's tweens, which could otherwise move
    // the element after the restore.
    if (rewindOnDisable) Rewind();
    if (restoreOnEnd) RestoreAll();
}

} // namespace halden
