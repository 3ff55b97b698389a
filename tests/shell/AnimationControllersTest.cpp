/*
 * Plays lists of animation steps on UI and world objects under a simulated clock and checks
 * positions, colours, sprites, the current step index and the events raised. Most tests build a
 * hidden element through the fixture, set its flags and start values, activate it, start a step
 * and run the clock for a set time. Listeners append to one shared list of names, so both the
 * order and the number of events can be compared. A separate test covers the number keys that
 * change the time scale, which is global state and has to be back at 1 when a test ends.
 */
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/input/InputSimulator.h"
#include "shell/Acelerator.h"
#include "shell/AnimationController.h"
#include "shell/AnimationTextController.h"
#include "shell/AnimationUIController.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    // The time scale is static, so it outlives the fixture. Resetting it here also covers a test
    // that stops halfway with the scale at 0, which would otherwise freeze the tests after it.
    ~AnimationTest() override { engine::Time::SetTimeScale(1); }

    // A hidden image with an animation component and the given steps; shown by the test.
    AnimationUIController* UIElement(std::vector<AnimationAssistant> steps) {
        // Filled in by the scene builder, so the returned pointer relies on Load having run the
        // builder before it returns.
        AnimationUIController* c = nullptr;
        h.Load([&](engine::Scene&) {
            Object* o = Object::CreateUI("Element");
            // Hidden before the component is added: a step with playOnAwake plays on activation,
            // so the steps, the listeners and the test's own flags must all be in place first.
            // Otherwise "started" could be raised with nobody listening.
            o->SetActive(false);
            o->AddComponent<engine::Image>();
            c = o->AddComponent<AnimationUIController>();
            c->listAux = std::move(steps);
            c->OnStartedCallBack.AddListener([this] { events.push_back("started"); });
            c->OnEndedCallBack.AddListener([this] { events.push_back("ended"); });
            c->OnCompleted.AddListener([this] { events.push_back("completed"); });
        });
        return c;
    }
    // Only x varies; the target's y and z are 0, so an element that starts at another height is
    // also brought to y 0.
    static AnimationAssistant MoveTo(float x, bool playOnAwake, float time = 0.5f) {
        return {.animationType = TypeAnimation::Move, .targetPosition = {x, 0, 0}, .timeAnimation = time, .playOnAwake = playOnAwake};
    }
    // Takes the base class, so it reads the anchored x of whichever controller type is passed.
    static float X(DoAnimationController* c) { return c->GetRectTransform()->anchoredPosition.x; }

    engine::testing::Harness h;
    std::vector<std::string> events;
};

} // namespace

TEST_F(AnimationTest, ThreeStepChainPlaysStepZeroOnEnableWaitsAtStepOneAndStepTwoFollowsByItself) {
    // Each step lasts 0.5 s. Step 0 has playOnAwake and ends at 0.5 s, so at 0.6 s x is 100 and
    // the index is 1. Step 1 lacks the flag and holds the chain there; step 2 has it and needs no
    // call.
    auto* c = UIElement({MoveTo(100, true), MoveTo(200, false), MoveTo(300, true)});
    c->GetObject()->SetActive(true);
    // Checked before any frame has run: the event is raised inside SetActive itself.
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    h.RunFor(0.6f);
    EXPECT_FLOAT_EQ(X(c), 100);
    EXPECT_EQ(c->CurrentAnimation(), 1);
    h.RunFor(1.0f);
    EXPECT_FLOAT_EQ(X(c), 100) << "step 1 waits for a call";
    c->ActiveAnimation();
    // Exactly the length of step 1. With a longer run step 2 would already be moving and x would
    // be past 200.
    h.RunFor(0.5f);
    EXPECT_FLOAT_EQ(X(c), 200);
    EXPECT_EQ(c->CurrentAnimation(), 2) << "step 2 plays by itself";
    h.RunFor(0.1f);
    EXPECT_GT(X(c), 200);
    h.RunFor(0.6f);
    EXPECT_FLOAT_EQ(X(c), 300);
    // After the last step the index wraps to 0, so another call would play the chain from its
    // beginning.
    EXPECT_EQ(c->CurrentAnimation(), 0);
    // Three steps still give one event of each kind: "started" belongs to the start of the chain,
    // the other two to its end, and nothing is raised between steps.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "completed", "ended"})) << "OnCompleted comes before OnEndedCallBack";
    h.RunFor(1.0f);
    EXPECT_EQ(events.size(), 3u) << "no more rounds without inLoop";
}

TEST_F(AnimationTest, InLoopRepeatsOneStepRaisingBothEventsEveryRound) {
    auto* c = UIElement({MoveTo(100, true, 0.25f)});
    c->inLoop = true;
    c->GetObject()->SetActive(true);
    // Rounds of 0.25 s fit four times into 1.1 s with a fifth under way. Asking for at least three
    // leaves room for time lost to frame boundaries, and the unfinished round is why there is one
    // more "started" than "ended".
    h.RunFor(1.1f);
    const auto started = std::count(events.begin(), events.end(), "started");
    const auto ended = std::count(events.begin(), events.end(), "ended");
    EXPECT_GE(ended, 3);
    EXPECT_EQ(started, ended + 1) << "each end starts the next round";
}

TEST_F(AnimationTest, SwitchSpriteTwiceShowsTheShiftThenTheOriginalAgainAndChangeSpriteStays) {
    auto original = engine::Sprite::CreateMissing("original");
    auto shift = engine::Sprite::CreateMissing("shift");
    // For sprite steps timeAnimation is a wait before the swap, not the length of a blend: at 0.1
    // s of 0.2 s the original is still shown, and by 0.3 s the shift is.
    AnimationAssistant sw{.animationType = TypeAnimation::SwitchSprite, .timeAnimation = 0.2f, .spriteShift = shift};
    auto* c = UIElement({sw});
    auto* image = c->GetComponent<engine::Image>();
    image->sprite = original;
    c->GetObject()->SetActive(true);
    c->ActiveAnimation();
    h.RunFor(0.1f);
    EXPECT_EQ(image->sprite, original) << "the picture changes only after the wait";
    h.RunFor(0.2f);
    EXPECT_EQ(image->sprite, shift);
    // The list has one step, so the index is back at 0 and this call plays the same step again.
    // The controller has to remember the original sprite to be able to return to it.
    c->ActiveAnimation();
    h.RunFor(0.3f);
    EXPECT_EQ(image->sprite, original);

    // The type is changed in place while the image shows the original. Round 0 brings the shift,
    // and round 1 must leave it there, where SwitchSprite would have gone back to the original.
    c->listAux[0].animationType = TypeAnimation::ChangeSprite;
    for (int i = 0; i < 2; ++i) {
        c->ActiveAnimation();
        h.RunFor(0.3f);
        EXPECT_EQ(image->sprite, shift) << "round " << i;
    }
}

TEST_F(AnimationTest, FadeOutOnATransparentTextFirstMakesItOpaque) {
    engine::Text* text = nullptr;
    AnimationTextController* c = nullptr;
    h.Load([&](engine::Scene&) {
        Object* o = Object::CreateUI("Label");
        text = o->AddComponent<engine::Text>();
        // Starts at alpha 0, where a fade out from the current value would show nothing. The call
        // must therefore set alpha to 1 at once, which is checked before a frame runs.
        text->color = {0, 0, 0, 0};
        c = o->AddComponent<AnimationTextController>();
        // The linear curve makes the halfway value predictable: after 0.5 s of 1 s alpha is about
        // 0.5, and the tolerance of 0.05 absorbs the size of a frame. Another curve would need
        // another expected value.
        c->listAux = {{.animationType = TypeAnimation::FadeOut, .timeAnimation = 1.0f, .animationCurve = engine::Ease::Linear}};
    });
    h.Step();
    c->ActiveAnimation();
    EXPECT_FLOAT_EQ(text->color.a, 1);
    h.RunFor(0.5f);
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
    h.RunFor(0.6f);
    EXPECT_FLOAT_EQ(text->color.a, 0);
}

TEST_F(AnimationTest, AnEmptyListGetsOneDefaultMoveThatDoesNotPlayByItself) {
    auto* c = UIElement({});
    // Away from the origin on purpose: the default step moves to (0, 0, 0), so if it played by
    // itself the position would change and the check after 0.5 s would fail.
    c->GetRectTransform()->anchoredPosition = {50, 40};
    c->GetObject()->SetActive(true);
    // Activation fills the empty list. This has to be an ASSERT because the next line takes a
    // reference to element 0.
    ASSERT_EQ(c->listAux.size(), 1u);
    const AnimationAssistant& d = c->listAux[0];
    EXPECT_EQ(d.animationType, TypeAnimation::Move);
    EXPECT_FLOAT_EQ(d.timeAnimation, 0.3f);
    EXPECT_EQ(d.targetPosition, (Vector3{0, 0, 0}));
    EXPECT_FALSE(d.playOnAwake);
    h.RunFor(0.5f);
    EXPECT_EQ(c->GetRectTransform()->anchoredPosition, (Vector2{50, 40}));
    // Activation alone raises nothing, not even "started", when the first step does not play by
    // itself.
    EXPECT_TRUE(events.empty());
    c->ActiveAnimation();
    h.RunFor(0.4f);
    EXPECT_EQ(c->GetRectTransform()->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(AnimationTest, AtTimeScaleZeroScaledStepsFreezeRealTimeStepsRunAndSpriteWaitsAlwaysFreeze) {
    // The field runs says whether the step is expected to reach its end while the time scale is 0.
    struct Case { TypeAnimation type; bool useTimeScale; bool runs; };
    auto shift = engine::Sprite::CreateMissing("shift");
    // The two Move rows differ only in useTimeScale. The two sprite rows also set it to false and
    // still expect a freeze, because their wait follows scaled time whatever the flag says.
    for (auto k : {Case{TypeAnimation::Move, true, false}, Case{TypeAnimation::Move, false, true},
                   Case{TypeAnimation::SwitchSprite, false, false}, Case{TypeAnimation::ChangeSprite, false, false}}) {
        // The cases share one fixture, so events of the previous case would spoil the counts
        // below.
        events.clear();
        auto* c = UIElement({{.animationType = k.type, .targetPosition = {100, 0, 0}, .timeAnimation = 0.3f, .spriteShift = shift}});
        c->useTimeScale = k.useTimeScale;
        c->GetObject()->SetActive(true);
        // Set after activation and before the call, so the whole step falls into frozen time.
        engine::Time::SetTimeScale(0);
        c->ActiveAnimation();
        h.RunFor(1.0f);
        // Compares two booleans: "ended" raised exactly once must agree with runs. The 0.3 s step
        // had 1 s of real time, so a missing event means it was frozen and not merely late.
        EXPECT_EQ(std::count(events.begin(), events.end(), "ended") == 1, k.runs)
            << int(k.type) << " useTimeScale " << k.useTimeScale;
        engine::Time::SetTimeScale(1);
        // Frozen steps get 0.5 s for their 0.3 s and end now. The real-time Move ended earlier,
        // and the count of 1 also shows that it does not end a second time.
        h.RunFor(0.5f);
        EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 1) << "it finishes once time runs";
    }
}

TEST_F(AnimationTest, DisablingWithRestoreOnEndPutsTheElementBackAndRewindReturnsToStepZero) {
    // The first step changes position and scale together, so the restore has two properties to
    // undo. The turn lasts 2 s, so it is still running when the element is disabled 0.5 s into it.
    AnimationAssistant grow{.animationType = TypeAnimation::MoveLocalScaleAT, .targetPosition = {300, 300, 0},
                            .targetScale = {2, 2, 2}, .timeAnimation = 0.2f};
    AnimationAssistant turn{.animationType = TypeAnimation::Rotate, .targetRotation = {0, 0, 90}, .timeAnimation = 2.0f};
    auto* c = UIElement({grow, turn});
    c->restoreOnEnd = true;
    c->rewindOnDisable = true;
    auto* rect = c->GetRectTransform();
    // Position and scale differ from the defaults, so a restore to (0, 0) and scale 1 would not
    // pass for a restore to the values held before the animation.
    rect->anchoredPosition = {10, 20};
    rect->SetLocalScale({1.5f, 1.5f, 1});
    c->GetObject()->SetActive(true);
    c->ActiveAnimation();
    h.RunFor(0.3f);
    EXPECT_NEAR(rect->localScale().x, 2, 1e-4);
    c->ActiveAnimation();
    h.RunFor(0.5f);
    EXPECT_NE(rect->localEulerAngles().z, 0);
    // The checks that follow run without a frame in between, so the restore and the rewind must
    // both happen inside this call.
    c->GetObject()->SetActive(false);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{10, 20}));
    EXPECT_EQ(rect->localScale(), (Vector3{1.5f, 1.5f, 1}));
    EXPECT_NEAR(rect->localEulerAngles().z, 0, 1e-3);
    // The index was 1 during the turn; rewindOnDisable takes it back to 0.
    EXPECT_EQ(c->CurrentAnimation(), 0);
    // Longer than the 1.5 s the turn had left. A turn still running in the background would have
    // changed the angle by now.
    h.RunFor(2.5f);
    EXPECT_NEAR(rect->localEulerAngles().z, 0, 1e-3) << "the running turn was stopped";
}

TEST_F(AnimationTest, TypesThatStartNothingStopTheChainAndABadIndexPlaysNothing) {
    struct Case { TypeAnimation type; };
    // For each of these types the call raises "started" but plays nothing, so "completed" and
    // "ended" never follow and the index stays at 0. A type that gains an implementation has to
    // leave this list.
    for (TypeAnimation type : {TypeAnimation::MoveLocal, TypeAnimation::MoveReturnOrigin, TypeAnimation::MoveWorldPoint,
                               TypeAnimation::MoveWorldPointScale, TypeAnimation::ScaleReturnOriginScale,
                               TypeAnimation::RotateBackOrigin, TypeAnimation::UIMoveToPoint, TypeAnimation::UIMoveScaleToPoint}) {
        events.clear();
        auto* c = UIElement({{.animationType = type, .timeAnimation = 0.1f}});
        c->GetObject()->SetActive(true);
        c->ActiveAnimation();
        h.RunFor(0.5f);
        EXPECT_EQ(events, std::vector<std::string>{"started"}) << int(type);
        EXPECT_EQ(c->CurrentAnimation(), 0);
    }
    events.clear();
    auto* c = UIElement({MoveTo(100, false), MoveTo(200, false)});
    c->GetObject()->SetActive(true);
    // Starts the chain at its second step, past step 0.
    c->ActiveAnimation(1);
    EXPECT_EQ(c->CurrentAnimation(), 1);
    // With two steps the valid indexes are 0 and 1, so this and the -1 below lie just outside
    // either end. Neither may disturb the move to 200 that is already running.
    c->ActiveAnimation(5);
    c->ActiveAnimation(-1);
    EXPECT_EQ(c->CurrentAnimation(), 1) << "a bad index leaves the current one";
    // Matched word for word, with the index asked for and the object's name, so a change to the
    // log text has to be made here as well.
    EXPECT_TRUE(h.Log().Contains("La animacion 5 no existe en Element"));
    h.RunFor(0.6f);
    EXPECT_FLOAT_EQ(X(c), 200);
    // There is no "started" here because the chain was entered at step 1; that event goes with
    // step 0.
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "ended"}));
}

TEST_F(AnimationTest, TheActiveAnimationMessageStartsAnyComponent) {
    AnimationController* world = nullptr;
    AnimationTextController* text = nullptr;
    h.Load([&](engine::Scene&) {
        Object* o = Object::Create("Plant");
        world = o->AddComponent<AnimationController>();
        // On a world object the step's target is a local position, checked through the transform;
        // the UI tests look at anchoredPosition instead.
        world->listAux = {{.animationType = TypeAnimation::MoveLocalScaleAT, .targetPosition = {3, 4, 0}, .targetScale = {2, 2, 2},
                           .timeAnimation = 0.2f}};
        Object* t = Object::CreateUI("Label");
        t->AddComponent<engine::Text>();
        text = t->AddComponent<AnimationTextController>();
        text->listAux = {{.animationType = TypeAnimation::Scale, .targetScale = {3, 3, 3}, .timeAnimation = 0.2f}};
    });
    h.Step();
    // The method is found by its name as a string, so renaming ActiveAnimation would still compile
    // and fail only at run time. The message carries no index, so the current step plays.
    world->GetObject()->SendMessage("ActiveAnimation");
    text->GetObject()->SendMessage("ActiveAnimation");
    h.RunFor(0.3f);
    EXPECT_EQ(world->GetTransform()->localPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(world->GetTransform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(text->GetTransform()->localScale(), (Vector3{3, 3, 3}));
}

TEST_F(AnimationTest, ImageStepsReachTheirEndValues) {
    // Each case pairs a step with a check of the finished image and rectangle; the field what
    // names the case when an expectation fails.
    struct Case { AnimationAssistant step; std::function<bool(engine::Image&, engine::RectTransform&)> check; const char* what; };
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    // Some fields change meaning with the type. SizeDelta reads targetScale as the new size (300
    // by 200) and targetPosition as the anchored position, and FillImage and
    // PixelPerUnitMultiplier both take their end value from pixelMultiplier. The Scale case sets
    // loops to 2 and must still finish on its target with a single "ended".
    std::vector<Case> cases{
        {{.animationType = TypeAnimation::FadeOut}, [&](auto& i, auto&) { return near(i.color.a, 0); }, "FadeOut"},
        {{.animationType = TypeAnimation::FadeInScaleAT, .targetScale = {2, 2, 1}},
         [&](auto& i, auto& r) { return near(i.color.a, 1) && near(r.localScale().x, 2); }, "FadeInScaleAT"},
        {{.animationType = TypeAnimation::ColorChange, .colorTarget = {1, 0, 0, 1}},
         [&](auto& i, auto&) { return near(i.color.g, 0) && near(i.color.r, 1); }, "ColorChange"},
        {{.animationType = TypeAnimation::SizeDelta, .targetPosition = {5, 6, 0}, .targetScale = {300, 200, 0}},
         [&](auto&, auto& r) { return r.sizeDelta == Vector2{300, 200} && r.anchoredPosition == Vector2{5, 6}; }, "SizeDelta"},
        {{.animationType = TypeAnimation::FillImage, .pixelMultiplier = 0.25f}, [&](auto& i, auto&) { return near(i.fillAmount(), 0.25f); }, "FillImage"},
        {{.animationType = TypeAnimation::PixelPerUnitMultiplier, .pixelMultiplier = 3},
         [&](auto& i, auto&) { return near(i.pixelsPerUnitMultiplier, 3); }, "PixelPerUnitMultiplier"},
        {{.animationType = TypeAnimation::Scale, .targetScale = {0.5f, 0.5f, 1}, .loops = 2},
         [&](auto&, auto& r) { return near(r.localScale().x, 0.5f); }, "Scale"},
    };
    for (auto& k : cases) {
        events.clear();
        auto* c = UIElement({k.step});
        c->GetObject()->SetActive(true);
        c->ActiveAnimation();
        // The steps leave timeAnimation at its default, so this run has to outlast that default,
        // including the looped Scale. Raising the default may call for a longer run here.
        h.RunFor(0.8f);
        EXPECT_TRUE(k.check(*c->GetComponent<engine::Image>(), *c->GetRectTransform())) << k.what;
        EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 1) << k.what;
    }
}

// Holds down number keys for one frame and reads the resulting time scale. Which of several keys
// wins does not depend on the order of pressing: "0" is pressed before "2" and still gives 20, and
// "8" before "1" gives 8. The last case presses a key without a meaning and expects the 8 left by
// the case before it, so the order of the cases matters.
TEST(Acelerator, NumberKeysSetTheTimeScaleAndTheLastOfSeveralWins) {
    engine::testing::Harness h;
    h.Load([](engine::Scene&) { Object::Create("Dev")->AddComponent<Acelerator>(); });
    engine::InputSimulator keys;
    struct Case { std::vector<const char*> pressed; float scale; };
    for (const auto& c : {Case{{"2"}, 2}, Case{{"4"}, 4}, Case{{"8"}, 8}, Case{{"0"}, 20}, Case{{"1"}, 1},
                          Case{{"0", "2"}, 20}, Case{{"8", "1"}, 8}, Case{{"3"}, 8}}) {
        for (const char* k : c.pressed) keys.KeyDown(k);
        h.Step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale) << c.pressed.size() << " keys, first " << c.pressed[0];
        // Released and followed by a frame, so the next case begins with no key held.
        for (const char* k : c.pressed) keys.KeyUp(k);
        h.Step();
    }
    // This test does not use the fixture, so it has to restore the global time scale itself.
    engine::Time::SetTimeScale(1);
}

TEST_F(AnimationTest, WithoutItsImageOrTextAComponentStartsNothingForTheTypesThatNeedThem) {
    AnimationUIController* ui = nullptr;
    AnimationTextController* text = nullptr;
    h.Load([&](engine::Scene&) {
        ui = Object::CreateUI("NoImage")->AddComponent<AnimationUIController>();
        ui->listAux = {{.animationType = TypeAnimation::FadeIn, .timeAnimation = 0.1f}};
        text = Object::CreateUI("NoText")->AddComponent<AnimationTextController>();
        text->listAux = {{.animationType = TypeAnimation::FadeOut, .timeAnimation = 0.1f}};
        // The two controllers have different types, so the list names their base class explicitly;
        // a plain braced list could not deduce one.
        for (DoAnimationController* c : std::initializer_list<DoAnimationController*>{ui, text})
            c->OnEndedCallBack.AddListener([this] { events.push_back("ended"); });
    });
    h.Step();
    // One component is reused and only the type of its step changes. The image is looked for on
    // each call, and a missing one must neither crash nor raise "ended".
    for (TypeAnimation type : {TypeAnimation::FadeIn, TypeAnimation::SwitchSprite, TypeAnimation::ColorChange, TypeAnimation::FillImage}) {
        ui->listAux[0].animationType = type;
        ui->ActiveAnimation();
    }
    text->ActiveAnimation();
    text->listAux[0].animationType = TypeAnimation::ColorChange;
    text->ActiveAnimation();
    // Longer than the 0.1 s steps, so an end that was merely delayed would show up here.
    h.RunFor(0.5f);
    EXPECT_TRUE(events.empty());
    ui->listAux[0].animationType = TypeAnimation::Move;  // the rectangle is there: moves still play
    ui->ActiveAnimation();
    text->listAux[0].animationType = TypeAnimation::Scale;
    text->ActiveAnimation();
    h.RunFor(0.5f);
    // One "ended" from each component, which also shows that the calls that started nothing left
    // both able to play.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimationTest, RestoreOnEndPutsTheElementBackAfterTheLastStep) {
    // Both steps play by themselves, 0.2 s each. At 0.3 s the move is done and the scaling is
    // running, and at 0.6 s the chain is over. That x is still 300 at 0.3 s shows that the restore
    // waits for the end of the chain and not of each step.
    auto* c = UIElement({MoveTo(300, true, 0.2f), {.animationType = TypeAnimation::Scale, .targetScale = {2, 2, 1}, .timeAnimation = 0.2f, .playOnAwake = true}});
    c->restoreOnEnd = true;
    c->GetRectTransform()->anchoredPosition = {20, 30};
    c->GetObject()->SetActive(true);
    h.RunFor(0.3f);
    EXPECT_FLOAT_EQ(X(c), 300);
    h.RunFor(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "completed", "ended"}));
    EXPECT_EQ(c->GetRectTransform()->anchoredPosition, (Vector2{20, 30}));
    EXPECT_EQ(c->GetRectTransform()->localScale(), (Vector3{1, 1, 1}));
}
