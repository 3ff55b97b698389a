/*
 * Checks how a Camera converts between world space and screen pixels, and which camera
 * Camera::main() returns. Each test builds its own Harness, creates cameras inside Load through
 * MakeCamera, and compares points through ExpectNear with a tolerance. Tests that depend on pixel
 * values set the Screen size before they convert. In a screen point, x and y are pixels from the
 * bottom-left corner and z is the distance in front of the camera.
 */
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using engine::Camera;
using engine::Object;
using engine::Vector3;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The default tag is what lets Camera::main() find the result, so a camera meant to stay out of
// that lookup needs another tag.
Camera* MakeCamera(bool orthographic, Vector3 position, const char* tag = "MainCamera") {
    Object* o = Object::Create("Camera");
    o->tag = tag;
    o->GetTransform()->SetPosition(position);
    auto* c = o->AddComponent<Camera>();
    c->orthographic = orthographic;
    return c;
}
} // namespace

TEST(Camera, AnOrthographicCameraMapsItsViewToTheScreen) {
    engine::testing::Harness h;
    engine::Screen::SetSize(200, 300);
    Camera* c = nullptr;
    h.Load([&](engine::Scene&) { c = MakeCamera(true, {1, 2, -10}); });
    c->orthographicSize = 5;
    ExpectNear(c->WorldToScreenPoint({1, 2, 0}), {100, 150, 10});
    // Size 5 is half the visible height, so 300 pixels span 10 units, or 30 pixels per unit: y = 7
    // is 5 above the camera, giving 150 + 150 = 300.
    ExpectNear(c->WorldToScreenPoint({1, 7, 0}), {100, 300, 10});
    ExpectNear(c->WorldToScreenPoint({1 - 5.0f * 200 / 300, -3, 0}), {0, 0, 10});
    // Depth is ignored by the projection: the top-right corner at any depth is the same x, y.
    ExpectNear(c->ScreenToWorldPoint({200, 300, -10}), {1 + 5.0f * 200 / 300, 7, -20});
    engine::Ray ray = c->ScreenPointToRay({100, 150});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {1, 2, -10 + c->nearClipPlane});
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
    engine::testing::Harness h;
    engine::Screen::SetSize(540, 960);
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* c = nullptr;
        h.Load([&](engine::Scene&) { c = MakeCamera(orthographic, {0.5f, -1, -10}); });
        // The roll makes the axes of screen and world disagree, so a conversion that ignored
        // rotation would fail here.
        c->GetTransform()->SetEulerAngles({0, 0, 30});
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -2, 0}, Vector3{-4, 6, 5}}) {
            Vector3 screen = c->WorldToScreenPoint(world);
            ExpectNear(c->ScreenToWorldPoint(screen), world);
        }
        for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{540, 960, 10}, Vector3{100, 700, 3}}) {
            ExpectNear(c->WorldToScreenPoint(c->ScreenToWorldPoint(screen)), screen, 1e-2f);
        }
        // A ray through a screen point passes through the world point seen there.
        engine::Ray ray = c->ScreenPointToRay({100, 700});
        Vector3 target = c->ScreenToWorldPoint({100, 700, 10});
        Vector3 along = ray.GetPoint(Vector3::Distance(ray.origin, target));
        ExpectNear(along, target, 1e-2f);
    }
}

TEST(Camera, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    engine::testing::Harness h;
    Camera* other = nullptr;
    Camera* main = nullptr;
    h.Load([&](engine::Scene&) {
        other = MakeCamera(true, {}, "Untagged");
        main = MakeCamera(true, {});
    });
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    // The untagged camera is still enabled, yet it is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}
