// The animator: entry state, triggers, bools, int and float conditions, exit times, state-end
// notices, Play by name with the state's tweens, the enabled switch and the time modes.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

// Durations in these tests are mostly whole multiples of this step, so clip ends fall on frame
// boundaries. 0.05 has no exact binary form, which is why accumulated times are compared with a
// tolerance.
constexpr float kFrame = 0.05f;

// Loads one scene with an object named Overlay, whose name appears in the expected log lines, and
// records the animator's notices in the order they arrive. The listeners capture `this`, so a Rig
// must stay where it was built.
struct Rig {
    Harness h;
    Object* object = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> journal;

    // `author` sets up the animator as a scene builder would.
    explicit Rig(const std::function<void(Animator&, std::vector<std::string>&)>& author) {
        // The author callback runs before the listeners are attached. Nothing is lost by that,
        // because the entry state is entered at the first step, after loading.
        h.Load([&](Scene&) {
            object = Object::Create("Overlay");
            anim = object->AddComponent<Animator>();
            author(*anim, journal);
            anim->onStateEnter.AddListener([this](std::string s) { journal.push_back("enter " + s); });
            anim->onStateExit.AddListener([this](std::string s) { journal.push_back("exit " + s); });
            anim->onStateEnd.AddListener([this](std::string s) { journal.push_back("end " + s); });
        });
    }
    // Whole frames only: a remainder of float noise would make an extra, tiny frame.
    void Run(float seconds) { h.Step(int(std::lround(seconds / kFrame)), kFrame); }
    using Journal = std::vector<std::string>;
};

} // namespace

// Follows one trigger from being set to being used up. Idle has zero length, so it enters and ends
// in the same frame, then waits in place until the trigger moves it on.
TEST(Animator, EntersItsDefaultStateAtTheFirstEvaluationAndATriggerFiresItsTransitionOnce) {
    // Declared before the rig because the tween's getter and setter hold references to it for as
    // long as the rig lives.
    float alpha = 0;
    Rig r([&](Animator& a, std::vector<std::string>&) {
        a.AddTrigger("fadeOut");
        a.AddState({.name = "Idle", .duration = 0});
        a.AddState({.name = "FadeOut",
                    .duration = 0.5f,
                    .tweens = {[&](Animator&) -> Tween {
                        return Tweens::To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
                    }}});
        // An empty `from` makes this a transition out of whichever state is current, so Idle needs
        // no transition of its own.
        a.AddTransition({.from = "", .to = "FadeOut", .conditions = {AnimatorCondition::Trigger("fadeOut")}});
    });
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Idle") << "the state it will enter";
    r.h.Step(1, kFrame);
    EXPECT_EQ(r.journal, (Rig::Journal{"enter Idle", "end Idle"}));

    r.anim->SetTrigger("fadeOut");
    r.h.Step(1, kFrame);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "FadeOut");
    EXPECT_FALSE(r.anim->IsTriggerSet("fadeOut")) << "the transition used it up";
    // The previous step only entered FadeOut, at time 0. These 10 frames of 0.05 s add up to its
    // full 0.5 s, so the tween lands on 1 and the normalized time reaches 1.
    r.Run(0.5f);
    EXPECT_EQ(alpha, 1);
    EXPECT_NEAR(r.anim->GetNormalizedTime(), 1, 1e-4f);
    // FadeOut has an end notice but no exit: reaching the end of a clip does not leave the state.
    // Idle's end likewise came a frame before its exit.
    EXPECT_EQ(r.journal, (Rig::Journal{"enter Idle", "end Idle", "exit Idle", "enter FadeOut", "end FadeOut"}));
    r.Run(0.5f);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "FadeOut") << "an any-state transition does not re-enter its own state";
}

// A trigger stays set until a transition that names it is taken; passing through other transitions
// does not clear it.
TEST(Animator, ATriggerWaitsForATransitionThatUsesIt) {
    Rig r([](Animator& a, std::vector<std::string>&) {
        a.AddTrigger("go");
        a.AddState({.name = "A", .duration = 0.2f});
        a.AddState({.name = "B", .duration = 1});
        a.AddState({.name = "C", .duration = 1});
        // Exit time is a fraction of the clip, so 1 means after A's full 0.2 s. With no
        // conditions, the clock alone decides.
        a.AddTransition({.from = "A", .to = "B", .hasExitTime = true, .exitTime = 1});
        a.AddTransition({.from = "B", .to = "C", .conditions = {AnimatorCondition::Trigger("go")}});
    });
    r.anim->SetTrigger("go");  // no transition out of A reads it
    // Two frames: the first enters A at time 0, the second brings it to 0.05 s, well short of its
    // end.
    r.Run(0.1f);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "A");
    EXPECT_TRUE(r.anim->IsTriggerSet("go"));
    // A's time goes 0.10, 0.15, 0.20 s, and the third step moves to B. Although `go` is already
    // waiting, B is not left in the same frame.
    r.h.Step(3, kFrame);  // A's clip ends: B, whose transition takes the waiting trigger next frame
    EXPECT_EQ(r.anim->GetCurrentStateName(), "B");
    r.h.Step(1, kFrame);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "C");
}

TEST(Animator, ResetTriggerClearsAWaitingTrigger) {
    Rig r([](Animator& a, std::vector<std::string>&) {
        a.AddTrigger("go");
        a.AddState({.name = "B", .duration = 1});
        a.AddState({.name = "C", .duration = 1});
        a.AddTransition({.from = "B", .to = "C", .conditions = {AnimatorCondition::Trigger("go")}});
    });
    r.anim->SetTrigger("go");
    r.anim->ResetTrigger("go");
    // Four frames would be ample for the transition to fire if the trigger were still set.
    r.Run(0.2f);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "B");
}

// Normalized time keeps counting across the rounds of a looping state, while onUpdate is given the
// position within the current round.
TEST(Animator, ABoolSwitchesALoopingStateOnAndOffAndEveryRoundEnds) {
    std::vector<float> clip;
    Rig r([&](Animator& a, std::vector<std::string>&) {
        a.AddBool("Walking");
        a.AddState({.name = "Idle", .duration = 1, .loop = true});
        a.AddState({.name = "Walk", .duration = 0.2f, .loop = true, .onUpdate = [&](Animator&, float t) { clip.push_back(t); }});
        a.AddTransition({.from = "Idle", .to = "Walk", .conditions = {AnimatorCondition::IsTrue("Walking")}});
        a.AddTransition({.from = "Walk", .to = "Idle", .conditions = {AnimatorCondition::IsFalse("Walking")}});
    });
    r.h.Step(1, kFrame);
    r.anim->SetBool("Walking", true);
    r.h.Step(1, kFrame);
    EXPECT_TRUE(r.anim->GetBool("Walking")) << "bools stay set";
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Walk");
    // Nine frames after the entry give 0.45 s, and 0.45 / 0.2 = 2.25 rounds: two complete ones and
    // a quarter of the third, hence 0.25 from onUpdate.
    r.Run(0.45f);
    EXPECT_NEAR(r.anim->GetNormalizedTime(), 2.25f, 1e-3f);
    ASSERT_FALSE(clip.empty());
    EXPECT_NEAR(clip.back(), 0.25f, 1e-3f);
    r.anim->SetBool("Walking", false);
    r.h.Step(1, kFrame);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Idle");
    // Rounds were completed at 0.2 s and 0.4 s. The third was cut short by the transition, so it
    // gives an exit but no end.
    EXPECT_EQ(std::count(r.journal.begin(), r.journal.end(), "end Walk"), 2);
}

TEST(Animator, IntAndFloatConditionsCompareWithTheirThresholds) {
    // `value` is a float for both kinds of parameter and is cast to int for `n`; `isInt` chooses
    // which setter is called.
    struct Case {
        AnimatorCondition condition;
        bool isInt;
        float value;
        bool fires;
    };
    // Greater and Less are strict: 2 is not greater than 2, and 0.5 is not less than 0.5.
    const Case cases[] = {
        {AnimatorCondition::Equals("n", 2), true, 2, true},
        {AnimatorCondition::Equals("n", 2), true, 3, false},
        {AnimatorCondition::NotEqual("n", 2), true, 3, true},
        {AnimatorCondition::Greater("n", 2), true, 2, false},
        {AnimatorCondition::Less("n", 2), true, 1, true},
        {AnimatorCondition::Greater("x", 0.5f), false, 0.75f, true},
        {AnimatorCondition::Less("x", 0.5f), false, 0.5f, false},
    };
    // Each case builds its own rig, so no state or parameter value carries over from the case
    // before.
    for (const Case& c : cases) {
        Rig r([&](Animator& a, std::vector<std::string>&) {
            a.AddInteger("n");
            a.AddFloat("x");
            a.AddState({.name = "From"});
            a.AddState({.name = "To"});
            a.AddTransition({.from = "From", .to = "To", .conditions = {c.condition}});
        });
        if (c.isInt) r.anim->SetInteger("n", int(c.value));
        else r.anim->SetFloat("x", c.value);
        // Two frames leave room for both entering From and taking the transition.
        r.h.Step(2, kFrame);
        EXPECT_EQ(r.anim->GetCurrentStateName(), c.fires ? "To" : "From") << c.condition.parameter << " = " << c.value;
    }
}

TEST(Animator, PlayEntersAStateByNameAndStopsTheTweensOfTheStateItLeaves) {
    float y = 0;
    // Returns a factory rather than a tween, so the tween is made when the state needs it and
    // starts from the value `y` has then. `to` is captured by value because the factory outlives
    // this call.
    auto slide = [&](float to) {
        return [&y, to](Animator&) -> Tween {
            return Tweens::To<float>([&y] { return y; }, [&y](float v) { y = v; }, to, 1.0f).SetEase(Ease::Linear);
        };
    };
    std::vector<std::string> calls;
    Rig r([&](Animator& a, std::vector<std::string>&) {
        a.AddState({.name = "Hidden", .duration = 0});
        a.AddState({.name = "Show", .duration = 1, .onEnter = [&](Animator&) { calls.push_back("show in"); },
                    .onExit = [&](Animator&) { calls.push_back("show out"); }, .tweens = {slide(100)}});
        a.AddState({.name = "Hide", .duration = 1, .tweens = {slide(0)}});
    });
    r.anim->Play("Show");  // before the first evaluation: the entry state
    r.Run(0.5f);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Show");
    // Nine moving frames of 0.05 s cover 0.45 of the one-second slide to 100.
    EXPECT_NEAR(y, 45, 1e-2f) << "entered in the first frame, moving from the second";
    // Once the animator is running, Play switches within the call: the new name and Show's onExit
    // are visible below without another step.
    r.anim->Play("Hide");
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Hide");
    EXPECT_EQ(calls, (std::vector<std::string>{"show in", "show out"}));
    // Hide was entered by Play itself, so all 10 frames move it: half of the way from 45 to 0 is
    // 22.5. A surviving Show tween would also be pulling `y` towards 100.
    r.Run(0.5f);
    EXPECT_NEAR(y, 22.5f, 1e-2f) << "only the hide tween moves it";
    // An unknown name logs a message and leaves the current state as it was.
    r.anim->Play("Nowhere");
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Hide");
    EXPECT_EQ(r.h.Log().Count("Animator on Overlay: Play('Nowhere'), a state that does not exist"), 1u);
}

TEST(Animator, SwitchedOffItNeitherAdvancesNorTransitionsAndStartsOverWhenSwitchedOn) {
    Rig r([](Animator& a, std::vector<std::string>&) {
        a.AddTrigger("fadeOut");
        a.AddState({.name = "Idle", .duration = 1});
        a.AddState({.name = "FadeOut", .duration = 1});
        a.AddTransition({.from = "Idle", .to = "FadeOut", .conditions = {AnimatorCondition::Trigger("fadeOut")}});
    });
    r.h.Step(1, kFrame);
    r.anim->SetEnabled(false);
    // Parameters can be set while the animator is off. The trigger waits and is used once it is on
    // again.
    r.anim->SetTrigger("fadeOut");
    r.Run(0.5f);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "Idle");
    EXPECT_EQ(r.anim->GetNormalizedTime(), 0);
    r.anim->SetEnabled(true);
    r.h.Step(1, kFrame);
    EXPECT_EQ(r.anim->GetCurrentStateName(), "FadeOut");
    // Idle is entered twice with no exit between: switching off drops the state without an exit
    // notice. One frame after switching on is enough for both the restart and the waiting
    // transition.
    EXPECT_EQ(r.journal, (Rig::Journal{"enter Idle", "enter Idle", "exit Idle", "enter FadeOut"}));
}

// The paused second adds nothing. Six frames, the first only entering, give 0.25 s; four more
// after switching on give 0.2 s, for 0.45 in all.
TEST(Animator, KeepingItsStateASwitchedOffAnimatorPausesAndGoesOn) {
    Rig kept([](Animator& a, std::vector<std::string>&) {
        a.keepStateOnDisable = true;
        a.AddState({.name = "Run", .duration = 1});
    });
    kept.Run(0.3f);
    kept.anim->SetEnabled(false);
    kept.Run(1.0f);
    kept.anim->SetEnabled(true);
    kept.Run(0.2f);
    EXPECT_NEAR(kept.anim->GetNormalizedTime(), 0.45f, 1e-3f);
}

TEST(Animator, RealtimeAnimatorsRunWhileTimeIsPausedAndSpeedScalesTheClock) {
    for (TimeMode mode : {TimeMode::Realtime, TimeMode::Scaled}) {
        Rig r([&](Animator& a, std::vector<std::string>&) {
            a.timeMode = mode;
            a.speed = 2;
            a.AddState({.name = "Spin", .duration = 1, .loop = true});
        });
        // Spends the entry frame before time is frozen, so the measured frames below all count.
        r.h.Step(1, kFrame);
        Time::SetTimeScale(0);
        r.Run(0.25f);
        Time::SetTimeScale(1);
        // In Realtime, 0.25 s at speed 2 gives 0.5 of the one-second clip. In Scaled mode the zero
        // time scale holds it at 0.
        EXPECT_NEAR(r.anim->GetNormalizedTime(), mode == TimeMode::Realtime ? 0.5f : 0.0f, 1e-3f);
    }
}

TEST(Animator, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    Rig r([](Animator& a, std::vector<std::string>&) {
        a.AddBool("Held");
        a.AddState({.name = "Idle"});
    });
    // The same wrong call is made twice so that the count of 1 below shows the repeat is not
    // logged.
    r.anim->SetBool("Hold", true);
    r.anim->SetBool("Hold", true);
    r.anim->SetTrigger("Held");
    // Held stays false: the misspelled name did not reach it, and SetTrigger does not set a bool.
    EXPECT_FALSE(r.anim->GetBool("Held"));
    EXPECT_EQ(r.h.Log().Count("Animator on Overlay: SetBool on 'Hold', which does not exist"), 1u);
    EXPECT_EQ(r.h.Log().Count("Animator on Overlay: SetTrigger on 'Held', which is a bool"), 1u);
}

TEST(Animator, ACopyHasTheSameStatesAndStartsFromItsEntryStateWithDefaultParameters) {
    Rig r([](Animator& a, std::vector<std::string>&) {
        a.AddBool("Held");
        a.AddState({.name = "Empty", .duration = 1});
        a.AddState({.name = "Full", .duration = 1});
        a.AddTransition({.from = "Empty", .to = "Full", .conditions = {AnimatorCondition::IsTrue("Held")}});
    });
    r.anim->SetBool("Held", true);
    r.h.Step(2, kFrame);
    ASSERT_EQ(r.anim->GetCurrentStateName(), "Full");
    // The original is in Full with Held true at this point, so a copy that took over running state
    // or parameter values would show it in the checks below.
    Object* copy = Object::Instantiate(r.object);
    auto* other = copy->GetComponent<Animator>();
    EXPECT_FALSE(other->GetBool("Held"));
    EXPECT_EQ(other->GetCurrentStateName(), "Empty");
    other->SetBool("Held", true);
    // The copied transition works on the copy's own parameter, which shows that states,
    // transitions and parameters all came across.
    r.h.Step(2, kFrame);
    EXPECT_EQ(other->GetCurrentStateName(), "Full");
}
