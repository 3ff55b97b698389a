// Tweens: values at chosen times against the easing formulas, loops, sequences' time lines,
// completion order, kills, time modes, destroyed targets, blending and rotation modes.

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Harness;

namespace {

constexpr float kFrame = 0.05f;  // 20 frames a second keep the times in the tests round

// A running engine with one plain object and one UI object, so tests can tween a Transform and a
// RectTransform side by side. The pointers are borrowed from the loaded scene, and those to the
// box are dead once a test destroys it.
struct Scene1 {
    Harness h;
    Object* box = nullptr;
    Object* panel = nullptr;
    Transform* t = nullptr;
    RectTransform* rect = nullptr;
    Scene1() {
        h.Load([&](Scene&) {
            box = Object::Create("Box");
            panel = Object::CreateUI("Panel");
        });
        t = box->GetTransform();
        rect = panel->GetRectTransform();
    }
    // Whole frames only: a remainder of float noise would make an extra, tiny frame.
    void Run(float seconds) { h.Step(int(std::lround(seconds / kFrame)), kFrame); }
};

// A float that tweens can read and write, plus how often it was written.
struct Value {
    float v = 0;
    // Lets a test show that a dead tween has stopped writing, which v alone could not prove if the
    // same number were written again.
    int writes = 0;
    // Both lambdas hold this, so a Value must not move and must outlive the steps that run its
    // tween.
    Tweener<float> To(float end, float duration) {
        return Tweens::To<float>([this] { return v; },
                                 [this](float x) {
                                     v = x;
                                     ++writes;
                                 },
                                 end, duration);
    }
};

// The usual closed forms (written independently of the engine's).
const float c1 = 1.70158f;
// Four parabolas with the same steepness. Since n1 is d1 squared, the first reaches exactly 1 at x
// = 1 / d1, and the later arcs also meet at 1. For x = 0.5 the second branch applies: u = 0.5 -
// 0.5455 = -0.0455, giving 0.0156 + 0.75 = 0.7656.
float OutBounceRef(float x) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) {
        float u = x - 1.5f / d1;
        return n1 * u * u + 0.75f;
    }
    if (x < 2.5f / d1) {
        float u = x - 2.25f / d1;
        return n1 * u * u + 0.9375f;
    }
    // The last arc dips to 0.984375 and ends on 1: at x = 1, u is 0.04545 and n1 * u * u adds the
    // remaining 0.015625.
    float u = x - 2.625f / d1;
    return n1 * u * u + 0.984375f;
}

void ExpectNearVector(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

// ---- easing ----

TEST(Tween, EasedValuesAtChosenTimesMatchTheirFormulas) {
    struct Case {
        Ease ease;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        float (*formula)(float);
    };
    const Case cases[] = {
        {Ease::Linear, [](float x) { return x; }},
        {Ease::InQuad, [](float x) { return x * x; }},
        {Ease::OutQuad, [](float x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, [](float x) { return x < 0.5f ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2.0f) / 2; }},
        {Ease::OutCubic, [](float x) { return 1 - std::pow(1 - x, 3.0f); }},
        {Ease::InOutSine, [](float x) { return -(std::cos(kPi * x) - 1) / 2; }},
        {Ease::InExpo, [](float x) { return x == 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); }},
        {Ease::InCirc, [](float x) { return 1 - std::sqrt(1 - x * x); }},
        {Ease::InBack, [](float x) { return (c1 + 1) * x * x * x - c1 * x * x; }},
        {Ease::OutElastic, [](float x) { return std::pow(2.0f, -10 * x) * std::sin((x * 10 - 0.75f) * (2 * kPi / 3)) + 1; }},
        {Ease::OutBounce, OutBounceRef},
        {Ease::InOutBounce, [](float x) { return x < 0.5f ? (1 - OutBounceRef(1 - 2 * x)) / 2 : (1 + OutBounceRef(2 * x - 1)) / 2; }},
    };
    for (const Case& c : cases) {
        for (int frames : {5, 10, 16}) {  // t = 0.25, 0.5, 0.8
            // A fresh scene and value for each sample start the tween at time 0 and leave nothing
            // over from the previous ease.
            Scene1 s;
            Value value;
            value.To(10, 1).SetEase(c.ease);
            s.h.Step(frames, kFrame);
            float t = frames * kFrame;
            // The formulas run from 0 to 1 and the tween from 0 to 10, hence the factor. OutBounce
            // at t = 0.5, for instance, has to give about 7.656.
            EXPECT_NEAR(value.v, 10 * c.formula(t), 1e-3f) << EaseName(c.ease) << " at t = " << t;
        }
    }
}

TEST(Tween, TheDefaultEaseIsOutQuadAndTheEndValueIsExact) {
    Scene1 s;
    s.t->SetPosition({0, 0, 0});
    Tweens::DOMove(s.t, {100, -50, 0}, 1.0f);
    s.Run(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the box has covered three quarters of the
    // way: 75 and -37.5.
    ExpectNearVector(s.t->position(), {75, -37.5f, 0});
    s.Run(0.5f);
    // Compared without a tolerance: the last step must land on the given end value itself, not on
    // a rounded interpolation of it.
    EXPECT_EQ(s.t->position(), (Vector3{100, -50, 0}));
}

TEST(Tween, AKeyframedCurveEasesThroughItsHermiteSegments) {
    AnimationCurve curve{{0, 0, 0, 2}, {1, 1, 0, 0}};
    // h10 * outTangent + h01 * 1 at s = 0.5: 0.125 * 2 + 0.5
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.75f, 1e-5f);
    // Outside its keys the curve holds the value of the nearest one, 0 before the first and 1
    // after the last.
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(2), 1);

    Scene1 s;
    Value value;
    value.To(4, 2).SetEase(curve);
    // One second of two is the middle of the curve, so its 0.75 applies to the range of 4 and
    // gives 3.
    s.Run(1.0f);
    EXPECT_NEAR(value.v, 4 * 0.75f, 1e-4f);
}

// ---- the life of one tween ----

TEST(Tween, CallbacksComeInTheirOrderAndTheDelayPostponesTheStartValue) {
    // The start value is read when the delay is over, not when the tween is created. That is why
    // the start entry must read 4, the value assigned half way through the delay, and why nothing
    // is journalled earlier.
    Scene1 s;
    Value value;
    std::vector<std::string> journal;
    value.To(10, 0.5f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnStart([&] { journal.push_back("start " + std::to_string(int(value.v))); })
        .OnPlay([&] { journal.push_back("play"); })
        .OnStepComplete([&] { journal.push_back("step"); })
        .OnComplete([&] { journal.push_back("complete"); })
        .OnKill([&] { journal.push_back("kill"); });
    s.Run(0.25f);
    value.v = 4;  // moved during the delay: the tween starts from here
    s.Run(0.25f);
    EXPECT_EQ(value.v, 4);
    s.Run(0.25f);
    // Half of the 0.5 s duration has passed since the delay ended: 4 + (10 - 4) * 0.5 = 7.
    EXPECT_NEAR(value.v, 7, 1e-4f);
    s.Run(0.5f);
    EXPECT_EQ(value.v, 10);
    // The last step ends a round first, then the whole tween, and finally auto-kill removes it.
    EXPECT_EQ(journal, (std::vector<std::string>{"start 4", "play", "step", "complete", "kill"}));
}

TEST(Tween, LoopsRestartYoyoAndIncrementAndZeroOrOnePlayOnce) {
    struct Case {
        // -1 loops without end, while 0 counts as a single round.
        int loops;
        LoopType type;
        float at;
        float expected;
        // Counts finished rounds, including the final one: three loops sampled at 3.5 s give 3,
        // and an endless tween at 10.25 s gives 10.
        int stepCompletes;
        bool complete;
    };
    // Each round runs from 0 to 10 in one second. At 1.25 s Restart is a quarter into a new round,
    // 2.5, and Yoyo is a quarter of the way back, 7.5. Incremental adds the finished rounds, so
    // 1.5 s gives 10 + 5 = 15. An even number of Yoyo rounds ends at the start value, 0.
    const Case cases[] = {
        {3, LoopType::Restart, 1.25f, 2.5f, 1, false},
        {3, LoopType::Restart, 3.5f, 10, 3, true},
        {3, LoopType::Yoyo, 1.25f, 7.5f, 1, false},
        {2, LoopType::Yoyo, 2.0f, 0, 2, true},
        {3, LoopType::Incremental, 1.5f, 15, 1, false},
        {3, LoopType::Incremental, 3.0f, 30, 3, true},
        {0, LoopType::Restart, 2.0f, 10, 1, true},
        {1, LoopType::Restart, 2.0f, 10, 1, true},
        {-1, LoopType::Restart, 10.25f, 2.5f, 10, false},
    };
    for (const Case& c : cases) {
        Scene1 s;
        Value value;
        int steps = 0;
        bool complete = false;
        value.To(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            complete = true;
        });
        s.Run(c.at);
        std::string what = std::to_string(c.loops) + " loops, type " + std::to_string(int(c.type)) + ", at " + std::to_string(c.at);
        EXPECT_NEAR(value.v, c.expected, 1e-3f) << what;
        EXPECT_EQ(steps, c.stepCompletes) << what;
        EXPECT_EQ(complete, c.complete) << what;
    }
}

TEST(Tween, FromJumpsNowAndTweensBackAndRelativeAddsToTheStart) {
    Scene1 s;
    s.t->SetLocalPosition({5, 0, 0});
    // From() without a value swaps the ends: the box jumps to 20 and travels back to the 5 it had,
    // passing 12.5 half way.
    Tweens::DOLocalMove(s.t, {20, 0, 0}, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(s.t->localPosition(), (Vector3{20, 0, 0})) << "From() sets the end value at once";
    s.Run(0.5f);
    EXPECT_NEAR(s.t->localPosition().x, 12.5f, 1e-3f);
    s.Run(0.5f);
    EXPECT_EQ(s.t->localPosition().x, 5);

    Value value;
    value.v = 3;
    // With a value, From() replaces the start only; the tween still ends at the 10 given to To.
    value.To(10, 1).SetEase(Ease::Linear).From(-1.0f);
    EXPECT_EQ(value.v, -1);
    s.Run(1);
    EXPECT_EQ(value.v, 10);

    // The value is still 10 from the tween before, so a relative 2 ends at 12.
    value.To(2, 1).SetEase(Ease::Linear).SetRelative();
    s.Run(1);
    EXPECT_EQ(value.v, 12);
}

TEST(Tween, PauseRewindRestartAndCompleteControlTheTween) {
    Scene1 s;
    Value value;
    int completes = 0;
    // Auto-kill is off because the handle has to stay usable after Complete(), for the IsComplete
    // and IsActive checks.
    Tween tween = value.To(10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    s.Run(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Time spent paused does not count: the value stays at 5 and Elapsed at 0.5 s although another
    // half second passes.
    s.Run(0.5f);
    EXPECT_NEAR(value.v, 5, 1e-3f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    tween.Play();
    s.Run(0.25f);
    EXPECT_NEAR(value.v, 7.5f, 1e-3f);
    // Rewind restores the start value and stays paused, while Restart below goes back and plays.
    tween.Rewind();
    EXPECT_EQ(value.v, 0);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    s.Run(0.5f);
    EXPECT_NEAR(value.v, 5, 1e-3f);
    tween.Complete();
    EXPECT_EQ(value.v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "auto-kill is off";
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

// A handle has to recognise that its own tween is gone. The second tween is created after the
// first has ended, so a handle that remembered only a reusable place could now reach the wrong
// one.
TEST(Tween, AHandleIsSafeAfterItsTweenEndedAndNeverNamesALaterOne) {
    Scene1 s;
    Value a, b;
    Tween old = a.To(1, 0.1f);
    s.Run(0.2f);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = b.To(10, 1).SetEase(Ease::Linear);
    // These calls on the dead handle must do nothing. Were any to reach fresh, it would be killed,
    // completed, delayed or paused, and would not stand at 5 half a second later.
    old.Kill();
    old.Complete();
    old.SetDelay(3).SetLoops(4).Pause();
    EXPECT_EQ(old.Duration(), 0);
    EXPECT_TRUE(fresh.IsPlaying());
    s.Run(0.5f);
    EXPECT_NEAR(b.v, 5, 1e-3f);
    EXPECT_FALSE(Tween().IsActive());
}

// ---- sequences ----

TEST(Sequence, AppendJoinInsertIntervalsAndCallbacksFollowTheirTimeLine) {
    Scene1 s;
    Value a, b, c;
    std::vector<std::string> journal;
    // Makes a callback that records its label with the time in hundredths of a second, rounded so
    // float noise cannot change the text. The label is copied into the callback; the journal is
    // shared by reference.
    auto note = [&](std::string what) { return [&journal, what] { journal.push_back(what + " @" + std::to_string(int(std::lround(Time::time() * 100)))); }; };
    Sequence seq = Sequence::Create()
                       .Append(a.To(10, 0.5f).SetEase(Ease::Linear).OnComplete(note("a done")))  // 0.5 .. 1.0 after the prepend
                       .Join(b.To(10, 0.25f).SetEase(Ease::Linear).OnComplete(note("b done")))    // 0.5 .. 0.75
                       .AppendInterval(0.25f)                                                     // 1.0 .. 1.25
                       .AppendCallback(note("callback"))                                          // 1.25
                       .Insert(1.0f, c.To(10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))        // 1.75 .. 2.25
                       .PrependInterval(0.5f)
                       .OnComplete(note("sequence done"));
    // The prepended half second shifts everything added before it. The inserted tween starts at
    // 1.0 + 0.25 delay + 0.5 = 1.75 and lasts 0.5, so it ends last and sets the total of 2.25.
    EXPECT_NEAR(seq.Duration(), 2.25f, 1e-5f);
    s.Run(0.75f);
    EXPECT_NEAR(a.v, 5, 1e-3f);
    EXPECT_EQ(b.v, 10);
    s.Run(1.25f);  // t = 2.0
    EXPECT_EQ(a.v, 10);
    EXPECT_NEAR(c.v, 5, 1e-3f);
    s.Run(0.5f);
    EXPECT_EQ(c.v, 10);
    // Time::time() reads the end of the frame whose step reached the event.
    EXPECT_EQ(journal, (std::vector<std::string>{"b done @75", "a done @100", "callback @125", "sequence done @225"}));
    EXPECT_FALSE(seq.IsActive());
}

// The second tween must read its start when its turn comes. Read at creation it would be 0, the
// same as its end, and the panel would not be at -135 half way back, at 0.3 s.
TEST(Sequence, ATweenThatFollowsAnotherOnTheSameValueStartsWhereItEnded) {
    // The page bounce: to -0.25 w in half the time, back to 0 in the other half.
    Scene1 s;
    s.rect->anchoredPosition = {0, 0};
    bool done = false;
    Sequence::Create()
        .Append(Tweens::DOAnchorPosX(s.rect, -270, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::DOAnchorPosX(s.rect, 0, 0.2f).SetEase(Ease::Linear))
        .OnComplete([&] { done = true; });
    s.Run(0.1f);
    EXPECT_NEAR(s.rect->anchoredPosition.x, -135, 1e-2f);
    s.Run(0.2f);
    EXPECT_NEAR(s.rect->anchoredPosition.x, -135, 1e-2f);
    s.Run(0.1f);
    EXPECT_EQ(s.rect->anchoredPosition.x, 0);
    EXPECT_TRUE(done);
}

TEST(Sequence, RestartLoopsPutEverythingBackAndYoyoLoopsPlayCallbacksBackward) {
    Scene1 s;
    Value a, b;
    int calls = 0;
    Sequence::Create()
        .Append(a.To(1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(b.To(1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    // One round lasts 1 s, so this is 0.25 s into the second. a is half way again, b has been put
    // back to 0, and the callback has run only in the first round.
    s.Run(1.25f);
    EXPECT_NEAR(a.v, 0.5f, 1e-3f);
    EXPECT_EQ(b.v, 0) << "restarted";
    EXPECT_EQ(calls, 1);
    s.Run(1.0f);
    EXPECT_EQ(a.v, 1);
    EXPECT_EQ(b.v, 1);
    EXPECT_EQ(calls, 2);

    Value c;
    std::vector<float> seen;
    Sequence::Create()
        .Append(c.To(1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { seen.push_back(c.v); })
        .AppendInterval(0.5f)
        .SetLoops(2, LoopType::Yoyo);
    // The second round runs backward, so 1.25 s corresponds to 0.75 on the time line, inside the
    // interval, where c is still at its end value.
    s.Run(1.25f);
    EXPECT_EQ(c.v, 1) << "backward through the interval";
    s.Run(0.5f);
    EXPECT_NEAR(c.v, 0.5f, 1e-3f) << "backward half way through the tween";
    s.Run(0.5f);
    EXPECT_EQ(c.v, 0);
    // The callback sits at 0.5 on the time line and is passed in both directions. On the way back
    // it runs before the tween is rewound, so it sees 1 again rather than a smaller value.
    EXPECT_EQ(seen, (std::vector<float>{1, 1}));
}

TEST(Sequence, NestedSequencesPlayInsideTheirParent) {
    Scene1 s;
    Value a, b;
    Sequence inner = Sequence::Create().Append(a.To(1, 0.5f).SetEase(Ease::Linear)).Append(b.To(1, 0.5f).SetEase(Ease::Linear));
    int done = 0;
    // The inner sequence lasts two half seconds and now starts at 0.5. At 1.25 s it is therefore
    // 0.75 s in: a has finished and b is half way. Its handle ends together with the outer
    // sequence.
    Sequence outer = Sequence::Create().AppendInterval(0.5f).Append(inner).OnComplete([&] { ++done; });
    EXPECT_NEAR(outer.Duration(), 1.5f, 1e-5f);
    s.Run(1.25f);
    EXPECT_EQ(a.v, 1);
    EXPECT_NEAR(b.v, 0.5f, 1e-3f);
    s.Run(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(inner.IsActive());
}

// ---- several tweens in a frame ----

TEST(TweenManager, CompletionCallbacksRunInTheOrderTheTweensCompletedWithinTheFrame) {
    Scene1 s;
    Value a, b, c;
    std::vector<std::string> order;
    a.To(1, 0.55f).OnComplete([&] { order.push_back("a"); });
    b.To(1, 0.5f).OnComplete([&] { order.push_back("b"); });
    c.To(1, 0.55f).OnComplete([&] { order.push_back("c"); });
    // The second frame ends at 0.6 s. b finished at 0.5 and the others at 0.55, so the exact end
    // times decide the order, and creation order only breaks the tie.
    s.h.Step(2, 0.3f);  // all three end in the second frame; b first, then a and c as created
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(TweenManager, AnOnCompleteMayStartAndKillTweensAndAKilledOneNeverCompletes) {
    Scene1 s;
    Value a, b, next;
    bool bCompleted = false;
    // Declared ahead of the first tween so that its callback can refer to it; the handle is
    // assigned before any frame runs.
    Tween tb;
    a.To(1, 0.5f).OnComplete([&] {
        tb.Kill();                  // b completed in this frame too, but is killed before its turn
        next.To(10, 1).SetEase(Ease::Linear);  // starts in the next frame
    });
    tb = b.To(1, 0.55f).OnComplete([&] { bCompleted = true; });
    s.h.Step(2, 0.3f);
    EXPECT_FALSE(bCompleted);
    // A tween created inside a callback does not advance in that same frame. The following 0.25 s
    // step then takes it to a quarter of 10.
    EXPECT_EQ(next.v, 0);
    s.h.Step(1, 0.25f);
    EXPECT_NEAR(next.v, 2.5f, 1e-3f);
}

TEST(TweenManager, KillByTargetStopsOrCompletesOnlyThatTargetsTweens) {
    Scene1 s;
    s.t->SetPosition({0, 0, 0});
    s.rect->anchoredPosition = {0, 0};
    int completes = 0, kills = 0;
    Tweens::DOMove(s.t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tweens::DOAnchorPos(s.rect, {10, 0}, 1).SetEase(Ease::Linear);
    s.Run(0.5f);
    // Kill returns the number of tweens it stopped. By default it leaves the value where it is and
    // calls OnKill but not OnComplete.
    EXPECT_EQ(Tweens::Kill(s.t), 1);
    EXPECT_NEAR(s.t->position().x, 5, 1e-3f) << "stopped where it was";
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(Tweens::IsTweening(s.t));
    EXPECT_TRUE(Tweens::IsTweening(s.rect));

    Tweens::DOMove(s.t, {20, 0, 0}, 1).OnComplete([&] { ++completes; });
    // TweenEnd::Complete writes the end value immediately and calls OnComplete, without waiting
    // for a frame.
    EXPECT_EQ(Tweens::Kill(s.t, TweenEnd::Complete), 1);
    EXPECT_EQ(s.t->position().x, 20) << "jumped to the end";
    EXPECT_EQ(completes, 1);

    s.Run(0.5f);
    EXPECT_EQ(s.rect->anchoredPosition.x, 10) << "the other target's tween ran on";
}

// The count of 2 is made up of the scale tween, whose target is the box's transform, and the value
// tween, whose target is the box itself. The panel's tween belongs to another object and is left
// for the call without an argument.
TEST(TweenManager, KillAllOfAnObjectReachesTheTweensOfItsComponents) {
    Scene1 s;
    Value v;
    Tweens::DOScale(s.t, 2, 1);
    v.To(1, 1).SetTarget(s.box);
    Tweens::DOAnchorPos(s.rect, {1, 1}, 1);
    EXPECT_EQ(Tweens::KillAll(s.box), 2);
    EXPECT_TRUE(Tweens::IsTweening(s.rect));
    EXPECT_EQ(Tweens::KillAll(), 1);
}

TEST(TweenManager, ScaledTweensFreezeAtTimeScaleZeroWhileRealtimeTweensRunOn) {
    Scene1 s;
    Value scaled, real;
    scaled.To(10, 1).SetEase(Ease::Linear);
    real.To(10, 1).SetEase(Ease::Linear).SetUpdate(TimeMode::Realtime);
    // At scale 0 the scaled tween gets no time, but the realtime one still advances by 0.5 s. At
    // scale 2 the next 0.25 s counts as 0.5 s for the scaled tween only, so it reaches 5 while the
    // other reaches 7.5.
    Time::SetTimeScale(0);
    s.Run(0.5f);
    EXPECT_EQ(scaled.v, 0);
    EXPECT_NEAR(real.v, 5, 1e-3f);
    Time::SetTimeScale(2);
    s.Run(0.25f);
    EXPECT_NEAR(scaled.v, 5, 1e-3f);
    EXPECT_NEAR(real.v, 7.5f, 1e-3f);
    // The scale is set through static calls on Time, so the test puts back 1 before it ends.
    Time::SetTimeScale(1);
}

TEST(TweenManager, ATweenWhoseTargetWasDestroyedDiesWithoutTouchingItOrCallingBack) {
    Scene1 s;
    Value value;
    bool called = false;
    // One flag serves both callbacks, because a tween that loses its target must end without even
    // OnKill.
    Tween tween = value.To(10, 1).SetTarget(s.t).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Tween move = Tweens::DOMove(s.t, {5, 5, 5}, 1);
    s.Run(0.25f);
    Object::Destroy(s.box);
    s.h.Step(1, kFrame);  // the object goes at the end of this frame
    // Taken after the frame in which the object goes, since the tween may still write during that
    // frame. From here on the count must not grow.
    const int writes = value.writes;
    s.Run(1.0f);
    EXPECT_EQ(value.writes, writes);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
}

TEST(TweenManager, LateFixedAndManualTweensAdvanceInTheirOwnPhases) {
    Scene1 s;
    Value late, fixed, manual;
    late.To(1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    fixed.To(1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    manual.To(1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    // Five frames of 0.04 s make 0.2 s, which the fixed tween receives in physics steps. The
    // manual tween ignores frames altogether and moves only through the explicit Step call below.
    s.h.Step(5, 0.04f);  // ten physics steps of 0.02 s
    EXPECT_NEAR(late.v, 0.2f, 1e-4f);
    EXPECT_NEAR(fixed.v, 0.2f, 1e-4f);
    EXPECT_EQ(manual.v, 0);
    TweenManager::Current()->Step(UpdateType::Manual, 0.5f, 0.5f);
    EXPECT_NEAR(manual.v, 0.5f, 1e-4f);
}

// ---- values ----

TEST(Tween, BlendableTweensOnOneColourAddTheirChanges) {
    Scene1 s;
    Color color{0, 0, 0, 1};
    auto get = [&] { return color; };
    auto set = [&](Color c) { color = c; };
    // A blendable tween adds its own change instead of writing a whole colour, so two of them can
    // share one value. Here the target is absolute and alpha is already 1, so only red changes.
    Tweens::BlendableTo<Color>(get, set, Color{1, 0, 0, 1}, 1).SetEase(Ease::Linear);    // +1 red
    // Relative makes the colour itself the change. Without it the alpha of 0 would be a target and
    // would fade the colour out.
    Tweens::BlendableTo<Color>(get, set, Color{0, 0, 0.5f, 0}, 0.5f).SetEase(Ease::Linear).SetRelative();  // +0.5 blue, -0 alpha
    s.Run(0.25f);
    EXPECT_NEAR(color.r, 0.25f, 1e-4f);
    EXPECT_NEAR(color.b, 0.25f, 1e-4f);
    EXPECT_NEAR(color.a, 1, 1e-4f);
    s.Run(0.75f);
    EXPECT_NEAR(color.r, 1, 1e-4f);
    EXPECT_NEAR(color.b, 0.5f, 1e-4f);
}

TEST(Tween, RotationsTurnTheShortWayOrBeyond360) {
    Scene1 s;
    s.t->SetEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees upward, so half way is 360, which reads as 0.
    Tweens::DORotate(s.t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    s.Run(0.5f);
    EXPECT_NEAR(s.t->eulerAngles().z, 0, 1e-2f) << "through 0, not back through 180";
    s.Run(0.5f);
    EXPECT_NEAR(s.t->eulerAngles().z, 10, 1e-2f);

    s.t->SetEulerAngles({0, 0, 0});
    float turned = 0;
    // FastBeyond360 keeps the full 899 degrees instead of taking the short way. Half way is 449.5,
    // read as 449.5 - 360 = 89.5, and the end is 899 - 720 = 179.
    Tweens::DORotate(s.t, {0, 0, 899}, 3, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
        turned = std::max(turned, s.t->eulerAngles().z);
    });
    s.Run(1.5f);
    EXPECT_NEAR(s.t->eulerAngles().z, 89.5f, 1e-2f) << "449.5 degrees into the turn";
    s.Run(1.5f);
    EXPECT_NEAR(s.t->eulerAngles().z, 179, 1e-2f);

    s.t->SetRotation(Quaternion::Euler(0, 0, 0));
    Tweens::DORotateQuaternion(s.t, Quaternion::Euler(0, 0, 90), 1).SetEase(Ease::Linear);
    s.Run(0.5f);
    EXPECT_NEAR(s.t->eulerAngles().z, 45, 1e-2f);
}

TEST(Tween, ValueTweensAndDelayedCallsNeedNoTarget) {
    Scene1 s;
    std::vector<float> values;
    bool called = false;
    // Two frames of 0.05 s cover the 0.1 s, so the setter runs twice, with 3 and then 4; the start
    // value 2 is not reported.
    Tweens::Float(2, 4, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    Tweens::DelayedCall(0.3f, [&] { called = true; });
    s.Run(0.1f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 3, 1e-4f);
    EXPECT_EQ(values[1], 4);
    // This brings the total to 0.25 s, just short of the 0.3 s delay; the next two frames pass it.
    s.Run(0.15f);
    EXPECT_FALSE(called);
    s.Run(0.1f);
    EXPECT_TRUE(called);

    bool cancelled = true;
    // Killing the returned handle before its time is how a delayed call is cancelled.
    Tweens::DelayedCall(0.1f, [&] { cancelled = false; }).Kill();
    s.Run(0.2f);
    EXPECT_TRUE(cancelled);
}

// ---- shortcuts on graphics ----

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

TEST(TweenShortcuts, EachShortcutBringsItsPropertyToTheEndValue) {
    Scene1 s;
    auto* image = s.panel->AddComponent<Image>();
    auto* group = s.panel->AddComponent<CanvasGroup>();
    Object* label = Object::CreateUI("Label", s.panel);
    auto* text = label->AddComponent<Text>();
    auto* sprite = s.box->AddComponent<SpriteRenderer>();
    // Starts from empty so that the tween to 0.75 has a distance to cover.
    image->SetFillAmount(0);
    Tweens::DOFade(image, 0.25f, 0.5f);
    Tweens::DOFillAmount(image, 0.75f, 0.5f);
    Tweens::DOPixelsPerUnitMultiplier(image, 3, 0.5f);
    Tweens::DOColor(text, Color{0, 0, 0, 1}, 0.5f);
    Tweens::DOText(text, "¡Hola, ñandú", 0.5f);
    Tweens::DOFade(group, 0, 0.5f);
    Tweens::DOColor(sprite, Color{1, 0, 0, 0.5f}, 0.5f);
    Tweens::DOSizeDelta(s.rect, {300, 40}, 0.5f);
    Tweens::DOScale(s.t, 2, 0.5f);
    s.Run(0.25f);
    // DOText gets no explicit ease, yet shows exactly half of the text at half time. With the
    // OutQuad default it would already show 9 of the 12 characters, so this shortcut runs evenly.
    EXPECT_EQ(text->text, "¡Hola,") << "half of the 12 characters, accents counted as one";
    s.Run(0.25f);
    // The fade touches alpha only, so the image stays white.
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(image->pixelsPerUnitMultiplier, 3);
    EXPECT_EQ(text->color, Color::Black());
    EXPECT_EQ(text->text, "¡Hola, ñandú");
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(s.rect->sizeDelta, (Vector2{300, 40}));
    EXPECT_EQ(s.t->localScale(), (Vector3{2, 2, 2}));
}

TEST(TweenShortcuts, StoppingARectanglesTweensLeavesItsImageFadeRunning) {
    Scene1 s;
    auto* image = s.panel->AddComponent<Image>();
    Tweens::DOAnchorPos(s.rect, {100, 0}, 1).SetEase(Ease::Linear);
    Tweens::DOFade(image, 0, 1).SetEase(Ease::Linear);
    s.Run(0.5f);
    // The image and the rectangle sit on one object but are separate targets, so only the move is
    // counted and stopped. It stays at 50 while the fade goes on to 1 - 0.75 = 0.25.
    EXPECT_EQ(Tweens::Kill(s.rect), 1);
    s.Run(0.25f);
    EXPECT_NEAR(s.rect->anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(image->color.a, 0.25f, 1e-3f);
}

TEST(TweenShortcuts, BlendableColourTweensOnOneTextAddUp) {
    Scene1 s;
    auto* text = s.panel->AddComponent<Text>();
    text->color = Color::Black();
    Tweens::DOBlendableColor(text, Color{1, 0, 0, 1}, 1).SetEase(Ease::Linear);
    Tweens::DOBlendableColor(text, Color{0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
    // A quarter second is a quarter of the red tween but half of the blue one, hence 0.25 and 0.5.
    // Both aim for alpha 1, which the text already has, so alpha gets no change.
    s.Run(0.25f);
    EXPECT_NEAR(text->color.r, 0.25f, 1e-4f);
    EXPECT_NEAR(text->color.b, 0.5f, 1e-4f);
    s.Run(0.75f);
    EXPECT_NEAR(text->color.r, 1, 1e-4f);
    EXPECT_NEAR(text->color.b, 1, 1e-4f);
    EXPECT_NEAR(text->color.a, 1, 1e-4f);
}

TEST(TweenShortcuts, ARigidBodyMoveTravelsThroughThePhysicsStepsAndASliderSlides) {
    Scene1 s;
    auto* body = s.box->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    auto* slider = s.panel->AddComponent<Slider>();
    // The range is widened before the tween starts, so that 8 lies inside it.
    slider->maxValue = 10;
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    s.h.Step(1, kFrame);
    Tweens::DOMove(body, {4, 2}, 0.5f).SetEase(Ease::Linear);
    Tweens::DOValue(slider, 8, 0.5f);
    s.Run(0.25f);
    // After five frames the tween itself is at 2, but the transform shows the fourth frame: 4 *
    // 0.2 / 0.5 = 1.6.
    EXPECT_NEAR(s.t->position().x, 1.6f, 1e-3f) << "the body follows the tween one frame behind";
    // Six more frames, one beyond the tween's end, let the body catch up with the last position.
    s.Run(0.3f);
    EXPECT_NEAR(body->position().x, 4, 1e-4f);
    EXPECT_NEAR(body->position().y, 2, 1e-4f);
    EXPECT_NEAR(s.t->position().x, 4, 1e-4f);
    EXPECT_EQ(slider->value(), 8);
    // One notice for each of the ten frames of the tween; the extra frame changes nothing and adds
    // none.
    EXPECT_EQ(changes, 10);
}

// ---- callbacks that change what is running ----

TEST(Sequence, CompletingPlaysTheRestAtOnceAndKillingANestedTargetLeavesTheSequenceRunning) {
    Scene1 s;
    Value a;
    std::vector<std::string> journal;
    s.t->SetPosition({0, 0, 0});
    Sequence seq = Sequence::Create()
                       .Append(a.To(1, 1).OnComplete([&] { journal.push_back("a"); }))
                       .AppendCallback([&] { journal.push_back("callback"); })
                       .Append(Tweens::DOMoveX(s.t, 10, 1).OnComplete([&] { journal.push_back("move"); }))
                       .OnComplete([&] { journal.push_back("sequence"); });
    s.Run(0.5f);
    // The remaining parts are played in time-line order, each with its own callback, and the
    // sequence's OnComplete comes last.
    seq.Complete();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "callback", "move", "sequence"}));
    EXPECT_EQ(s.t->position().x, 10);

    Value b;
    bool done = false;
    Sequence::Create().Append(Tweens::DOMoveX(s.t, 0, 1).SetEase(Ease::Linear)).Join(b.To(1, 1)).OnComplete([&] { done = true; });
    s.Run(0.5f);
    // Kill by target also finds tweens inside a sequence. The move halts at 5, but the sequence
    // keeps its other tween and still completes after its full second.
    EXPECT_EQ(Tweens::Kill(s.t), 1);
    s.Run(0.6f);
    EXPECT_NEAR(s.t->position().x, 5, 1e-3f) << "the nested move stopped";
    EXPECT_EQ(b.v, 1);
    EXPECT_TRUE(done);
}

TEST(TweenManager, ATweenMayKillRestartOrCompleteItselfFromItsOwnCallbacks) {
    Scene1 s;
    Value killer, again, endless;
    Tween self = killer.To(10, 1).SetEase(Ease::Linear);
    self.OnUpdate([&] {
        // The tween ends during its own update. It reaches 5 at half a second and must not be
        // written again in the remaining 1.5 s.
        if (killer.v >= 5) self.Kill();
    });
    int rounds = 0;
    Tween loop = again.To(1, 0.25f);
    loop.OnComplete([&] {
        // Restarting inside OnComplete saves the tween from auto-kill. The first two completions
        // restart it and the third does not, so it plays three rounds of 0.25 s, well within the
        // two seconds run.
        if (++rounds < 3) loop.Restart();
    });
    Tween forever = endless.To(1, 0.5f).SetLoops(-1);
    s.Run(2);
    EXPECT_NEAR(killer.v, 5, 1e-3f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(loop.IsActive()) << "the last round was not restarted, so it went";
    forever.Kill(TweenEnd::Complete);  // endless loops have no end to jump to: it just stops
    EXPECT_FALSE(forever.IsActive());
}
