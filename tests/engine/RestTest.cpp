// A still screen costs nothing: what the window loop rests on (Engine::SecondsUntilDue and the
// render system's skipping of frames that look like the last one).
#include "RenderTestSupport.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

namespace {
class Quiet : public Component {
public:
    Quiet() { AddMessage("Ring", &Quiet::Ring); }
    Quiet(const Quiet&) = default;
    void Ring() { ++rings; }
    int rings = 0;
};

Task WaitThenCount(float seconds, int* done) {
    co_await WaitForSeconds(seconds);
    ++*done;
}
Task WaitForFlag(const bool* flag) { co_await WaitUntil([flag] { return *flag; }); }
} // namespace

TEST(Rest, NothingIsDueOnAStillSceneAndEachKindOfPendingWorkSaysWhen) {
    Harness h;
    Quiet* q = nullptr;
    h.Load([&](Scene&) { q = Object::Create("Q")->AddComponent<Quiet>(); });
    h.Step(3);
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), std::nullopt) << "only input can change a still scene";

    // A delayed call: due at its time, on scaled time; none while time stands still.
    q->Invoke("Ring", 2.0f);
    ASSERT_TRUE(h.GetEngine().SecondsUntilDue().has_value());
    EXPECT_NEAR(*h.GetEngine().SecondsUntilDue(), 2.0, 1e-6);
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(*h.GetEngine().SecondsUntilDue(), 4.0, 1e-6);
    Time::SetTimeScale(0);
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), std::nullopt);
    Time::SetTimeScale(1);
    q->CancelInvoke();

    // A timed wait, a frame request, a condition, queued main-thread work, a playing tween.
    int done = 0;
    q->StartTask(WaitThenCount(0.75f, &done));
    EXPECT_NEAR(*h.GetEngine().SecondsUntilDue(), 0.75, 1e-6);
    Engine::RequestFrame(0.25);
    EXPECT_NEAR(*h.GetEngine().SecondsUntilDue(), 0.25, 1e-6);
    h.Step();  // a frame begins: the request is spent
    EXPECT_NEAR(*h.GetEngine().SecondsUntilDue(), 0.75 - 1.0 / 60, 1e-4);
    h.RunFor(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), std::nullopt);

    bool flag = false;
    q->StartTask(WaitForFlag(&flag));
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), 0.0) << "a condition is checked every frame";
    flag = true;
    h.Step(2);
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), std::nullopt);

    MainThread::Post([] {});
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), 0.0);
    h.Step();

    float value = 0;
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), 0.0);
    h.RunFor(0.6f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(h.GetEngine().SecondsUntilDue(), std::nullopt);
}

TEST(Rest, TimeSpentWaitingCountsSoTimersComeDueAfterTheWait) {
    Harness h;
    Quiet* q = nullptr;
    h.Load([&](Scene&) { q = Object::Create("Q")->AddComponent<Quiet>(); });
    h.Step();
    q->Invoke("Ring", 5.0f);
    // The loop rested five seconds: the next frame is an ordinary one, and the call is due in it.
    h.Clock().Advance(5.0 + 1.0 / 60);
    h.GetEngine().ResumeAfterWait();
    h.GetEngine().RunFrame();
    EXPECT_EQ(q->rings, 1);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-4);
}

TEST(Rest, AFrameThatLooksLikeTheLastOneIsNotSentAndAChangeIs) {
    rendertest::Scene s;
    Image* image = nullptr;
    s.Build([&](Object* canvas) { image = rendertest::Rect("Box", canvas, 20, 20, 50, 50)->AddComponent<Image>(); });
    RenderSystem* render = RenderSystem::Get();
    render->skipUnchangedFrames = true;
    s.Frame();
    EXPECT_FALSE(render->FrameChanged()) << "the same picture as the frame drawn when the scene was built";
    image->color = Color(1, 0, 0, 1);
    image->SetVerticesDirty();
    s.Frame();
    EXPECT_TRUE(render->FrameChanged());
    EXPECT_EQ(s.Target().GetPixel(40, 40), Color(1, 0, 0, 1));
    s.Frame();
    EXPECT_FALSE(render->FrameChanged());
    render->Invalidate();
    s.Frame();
    EXPECT_TRUE(render->FrameChanged()) << "a window that lost its picture gets the frame again";
}

TEST(Rest, WhatAnOpaqueFullScreenPageHidesIsNotDrawnAndTheFrameIsTheSame) {
    rendertest::Scene s;
    Image* page = nullptr;
    s.Build([&](Object* canvas) {
        rendertest::Rect("Under", canvas, 10, 10, 100, 100)->AddComponent<Image>()->color = Color(0, 1, 0, 1);
        page = rendertest::Rect("Page", canvas, 0, 0, rendertest::kWidth, rendertest::kHeight)->AddComponent<Image>();
        page->color = Color(0, 0, 1, 1);
        rendertest::Rect("Over", canvas, 50, 50, 20, 20)->AddComponent<Image>()->color = Color(1, 0, 0, 1);
    });
    const int covered = s.Target().DrawCalls();
    EXPECT_EQ(s.Target().GetPixel(20, 20), Color(0, 0, 1, 1));
    EXPECT_EQ(s.Target().GetPixel(60, 60), Color(1, 0, 0, 1));
    // A page that lets the scene through is drawn over it.
    page->color = Color(0, 0, 1, 0.5f);
    page->SetVerticesDirty();
    s.Frame();
    EXPECT_GT(s.Target().DrawCalls(), covered);
    EXPECT_GT(s.Target().GetPixel(20, 20).g, 0.3f);
}
