// The physics demonstration: falling balls caught by the paddle, and the paddle under the pointer.

#include "app/demos/PhysicsDemoController.h"
#include "app/demos/PhysicsDemoScene.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using engine::testing::Harness;

TEST(PhysicsDemoScene, ThePaddleCatchesAFallingBallOnItsOwn) {
    Harness h;
    h.Load(&halden::BuildPhysicsDemoScene, "Demo Fisica");
    auto* demo = FindObjectOfType<halden::PhysicsDemoController>();
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return demo->caught() == 1; }, 60 * 5));
    EXPECT_EQ(demo->missed(), 0);
    EXPECT_EQ(Object::FindByName("Ball 1"), nullptr);  // a caught ball is removed
}

TEST(PhysicsDemoScene, AHeldPointerLeadsThePaddleAsFarAsItGoes) {
    Harness h;
    h.Load(&halden::BuildPhysicsDemoScene, "Demo Fisica");
    InputSimulator input;
    input.PointerDown({0, 960});  // the left edge of the screen
    h.RunFor(1.0f);
    EXPECT_NEAR(Object::FindByName("Paddle")->GetTransform()->position().x, -1.5f, 1e-4f);
    input.PointerUp();
    h.Step();
}

} // namespace
