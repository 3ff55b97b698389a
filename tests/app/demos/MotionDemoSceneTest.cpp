// The motion demo: the panel's animator goes round its three states and its tweens move it.

#include "app/demos/MotionDemoScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

TEST(MotionDemoScene, ThePanelSlidesInRestsAndLeavesWhileTheCaptionNamesTheState) {
    Harness h;
    h.Load(&halden::BuildMotionDemoScene, "Demo Movimiento");
    Object* panel = Object::FindByName("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    auto* animator = panel->GetComponent<Animator>();
    auto* caption = Object::FindByName("Canvas/Caption")->GetComponent<Text>();

    h.Step(30, 0.05f);  // 1.5 s: in (0.9 s), then resting
    EXPECT_EQ(animator->GetCurrentStateName(), "Quieto");
    EXPECT_NEAR(panel->GetRectTransform()->anchoredPosition.y, -60, 1e-3f);
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 1, 1e-4f);
    EXPECT_EQ(caption->text, "Estado: Quieto");

    h.Step(90, 0.05f);  // to 6 s: out (from 4.9 s) and in again (from 5.6 s)
    EXPECT_EQ(animator->GetCurrentStateName(), "Entrar");
    EXPECT_GT(TweenManager::Current()->ActiveCount(), 4) << "the endless tweens inside keep running";
    EXPECT_TRUE(h.Log().Messages(LogLevel::Warning).empty());
}
