/*
 * Checks where anchors, pivots, offsets and canvas scaling put a rectangle on the screen, and the
 * way back from a screen pixel to a local point. The tests build a canvas and a few rectangles
 * inside Harness::Load, set RectTransform fields, and compare the world corners, read as screen
 * pixels, with rectangles worked out by hand. Where the screen size matters it is set before the
 * load, and a frame is stepped before anything is read.
 */
#include "UiTestSupport.h"

#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine::testing::Harness;

namespace {

// Builds the rectangle from two opposite corners, 0 (lower-left) and 2 (upper-right). Corners 1
// and 3 are not looked at, so the result describes the element only while it is not rotated.
Rect ScreenRect(const Object* o) {
    Vector3 c[4];
    o->GetRectTransform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// A hundredth of a pixel of slack absorbs float rounding, for instance at the scale 2/3.
void ExpectRectNear(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

} // namespace

TEST(RectTransform, AnchorsPivotsAndOffsetsPlaceTheRectangleInsideItsParent) {
    // The expected values are the place inside the 1000 × 800 parent plus the parent's own corner
    // (40, 60). For the bottom bar the anchors span 1000 units, so the width is 1000 - 100 = 900,
    // centred on 500, which puts the left edge at 50. For the off-centre pivot the left edge is
    // 500 - 0.25 × 100 = 475 and the lower edge 400 - 0.75 × 100 = 325.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450 + 40, 375 + 60, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10 + 40, 20 + 60, 980, 760}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {890 + 40, 690 + 60, 100, 100}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-100, 60}, {50 + 40, 5 + 60, 900, 60}},
        {"top-left, pivot at the top", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20 + 40, 670 + 60, 200, 100}},
        {"pivot off-centre moves around it", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 100}, {475 + 40, 325 + 60, 100, 100}},
    };
    Harness h;
    Object* child = nullptr;
    h.Load([&](Scene&) {
        Object* parent = uitest::MakeRect("Parent", uitest::MakeCanvas(), 40, 60, 1000, 800);
        child = Object::CreateUI("Child", parent);
    });
    // One child serves all cases, so each case must set all five fields, or it would inherit
    // values from the one before. No frame is stepped in between: the corners have to follow the
    // fields at once.
    for (const AnchorCase& c : cases) {
        RectTransform* rt = child->GetRectTransform();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRectNear(ScreenRect(child), c.expected, c.what);
    }
}

TEST(RectTransform, OffsetsMoveTheCornersAndKeepTheAnchors) {
    Harness h;
    Object* child = nullptr;
    h.Load([&](Scene&) { child = Object::CreateUI("Child", uitest::MakeRect("Parent", uitest::MakeCanvas(), 0, 0, 1000, 800)); });
    RectTransform* rt = child->GetRectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // The offsets are measured from the matching anchor corner: the minimum from the parent's
    // lower-left, the maximum from its upper-right. That leaves 1000 - 10 - 30 = 960 by 800 - 20 -
    // 40 = 740.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRectNear(ScreenRect(child), {10, 20, 960, 740}, "offsets");
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
}

struct ScalerCase {
    int width, height;
    float match;
    float scale;
    Rect corner;  // the screen rectangle of a 100×100 element at the top-right, 10 units in
};

TEST(CanvasScaler, ScalesTheCanvasWithTheScreenFromTheReferenceResolution) {
    // A 1080 × 1920 screen gives scale 1. Match 0 follows the width alone, so 1080 × 2400 stays at
    // 1; match 1 follows the height, 2400 / 1920 = 1.25. At 0.5 the ratios 2 and 1 combine as a
    // geometric mean, √2, not as the average 1.5. The corner element starts 110 units (10 margin +
    // 100 size) from the top-right: at scale 0.5 that is 540 - 55 = 485.
    const ScalerCase cases[] = {
        {1080, 1920, 0, 1.0f, {970, 1810, 100, 100}},
        {540, 960, 0, 0.5f, {485, 905, 50, 50}},
        {720, 1280, 0, 2.0f / 3.0f, {720 - 110 * 2.0f / 3.0f, 1280 - 110 * 2.0f / 3.0f, 200.0f / 3.0f, 200.0f / 3.0f}},
        {1080, 2400, 0, 1.0f, {970, 2290, 100, 100}},
        {1080, 2400, 1, 1.25f, {1080 - 137.5f, 2400 - 137.5f, 125, 125}},
        {2160, 1920, 0.5f, std::sqrt(2.0f), {2160 - 110 * std::sqrt(2.0f), 1920 - 110 * std::sqrt(2.0f), 100 * std::sqrt(2.0f), 100 * std::sqrt(2.0f)}},
    };
    for (const ScalerCase& c : cases) {
        Harness h;
        Screen::SetSize(c.width, c.height);
        Object* canvas = nullptr;
        Object* corner = nullptr;
        h.Load([&](Scene&) {
            canvas = uitest::MakeCanvas();
            canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
            corner = Object::CreateUI("Corner", canvas);
            RectTransform* rt = corner->GetRectTransform();
            rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
            rt->anchoredPosition = {-10, -10};
            rt->sizeDelta = {100, 100};
        });
        // matchWidthOrHeight is changed after MakeCanvas has returned, so a frame runs before the
        // scale factor and the corners are read.
        h.Step();
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f) << what;
        ExpectRectNear(ScreenRect(canvas), {0, 0, float(c.width), float(c.height)}, what + ": the canvas covers the screen");
        ExpectRectNear(ScreenRect(corner), c.corner, what);
    }
}

TEST(RectTransform, AScreenPointBecomesALocalPointAroundThePivot) {
    struct Case {
        Vector2 screen;
        Vector2 local;
    };
    Harness h;
    Screen::SetSize(540, 960);
    Object* element = nullptr;
    h.Load([&](Scene&) {
        element = uitest::MakeRect("Element", uitest::MakeCanvas(), 100, 200, 400, 300);
        // Moving the pivot to the centre would shift the rectangle, so the position moves with it:
        // 100 + 400 / 2 = 300 and 200 + 300 / 2 = 350 keep the same area.
        element->GetRectTransform()->pivot = {0.5f, 0.5f};
        element->GetRectTransform()->anchoredPosition = {300, 350};
    });
    h.Step();
    // Scale 0.5: the element's centre (300, 350) in canvas units is the pixel (150, 175).
    const Case cases[] = {{{150, 175}, {0, 0}}, {{50, 100}, {-200, -150}}, {{250, 250}, {200, 150}}, {{0, 0}, {-300, -350}}};
    // Pixel (50, 100) is (100, 200) in canvas units, and less the pivot (300, 350) that is (-200,
    // -150), the lower-left corner. Pixel (0, 0) lies outside the rectangle and still converts:
    // success means that the plane was hit, not that the point is inside.
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*element->GetRectTransform(), c.screen, &local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f) << ToString(c.screen);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f) << ToString(c.screen);
    }
    // Turned edge-on about the vertical axis, the rectangle cannot be hit.
    element->GetRectTransform()->SetLocalEulerAngles({0, 90, 0});
    // This pixel was the element's centre and converted above, so the failure comes from the
    // rotation alone.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*element->GetRectTransform(), {150, 175}, nullptr));
}
