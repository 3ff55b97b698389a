/*
 * Drives a vertical list and a snapping row with simulated pointer input and checks where their
 * content comes to rest. Each fixture builds its UI and runs one frame, so that layout has given
 * the content its size before a test measures it. Positions are read from the content's
 * anchoredPosition: in the list y goes from 0 at the top to 1000 at the bottom, in the row x goes
 * from 0 at the first item to -800 at the last.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SnapScrollRow.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
// A vertical list 600 × 1000 at the bottom-left of the screen with 20 rows of 100 units: the
// content is 2000 tall, so it scrolls by up to 1000.
struct ListScene {
    std::vector<int> clicks;  // outlives the scene
    Harness h;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    explicit ListScene(ScrollRect::MovementType movement) {
        h.Load([&](Scene&) {
            Object* view = uitest::MakeHitRect("Scroll View", uitest::MakeCanvas(), 0, 0, 600, 1000);
            scroll = view->AddComponent<ScrollRect>();
            scroll->horizontal = false;
            scroll->movementType = movement;
            Object* viewport = Object::CreateUI("Viewport", view);
            viewport->GetRectTransform()->StretchToParent();
            Object* c = Object::CreateUI("Content", viewport);
            content = c->GetRectTransform();
            // Anchors and pivot lie on the viewport's top edge, so y is 0 when the list shows its
            // start and grows as the content moves up. The width follows the viewport, and the
            // height comes from the fitter below: 20 rows of 100 make 2000.
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->pivot = {0.5f, 1};
            content->sizeDelta = {0, 0};
            auto* layout = c->AddComponent<VerticalLayoutGroup>();
            layout->childForceExpandHeight = false;
            c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            for (int i = 0; i < 20; ++i) {
                Object* row = Object::CreateUI("Row" + std::to_string(i), c);
                row->AddComponent<Graphic>();
                row->AddComponent<LayoutElement>()->preferredHeight = 100;
                // The listener keeps a pointer to this struct, so a ListScene must stay where it
                // was built. The row number is captured by value, as the loop variable is gone by
                // the time of a click.
                row->AddComponent<Button>()->onClick.AddListener([this, i] { clicks.push_back(i); });
            }
            scroll->content = Ref<RectTransform>(content);
            scroll->viewport = Ref<RectTransform>(viewport->GetRectTransform());
        });
        h.Step();
    }
};
} // namespace

TEST(ScrollRect, ClampedMovementStopsAtBothEnds) {
    ListScene s(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(s.content->rect().height, 2000, 0.01f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    Pointer p(s.h);
    p.Drag({300, 100}, {300, 1900}, 6);  // pulls the content up by far more than it can go
    EXPECT_NEAR(s.content->anchoredPosition.y, 1000, 0.01f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4f);
    s.h.Step(30);
    EXPECT_NEAR(s.content->anchoredPosition.y, 1000, 0.01f) << "inertia does not carry it past the end";
    // One drag moves the content by at most 900, less than the 1000 it has to travel, so it takes
    // two to get back to the top and push against it.
    p.Drag({300, 900}, {300, 0}, 3);
    p.Drag({300, 900}, {300, 0}, 3);
    s.h.Step(30);
    EXPECT_NEAR(s.content->anchoredPosition.y, 0, 0.01f);
}

TEST(ScrollRect, ElasticContentPulledPastTheEndSpringsBack) {
    ListScene s(ScrollRect::MovementType::Elastic);
    Pointer p(s.h);
    // The drag is 5 steps of 60, and the first is used up by the drag threshold. Content that
    // followed the pointer freely would end at -240, so a value between -240 and 0 shows the
    // elastic resistance.
    p.Drag({300, 500}, {300, 200}, 5);  // pulls the top of the list down, past its start
    EXPECT_LT(s.content->anchoredPosition.y, 0);
    EXPECT_GT(s.content->anchoredPosition.y, -240) << "pulled less than the pointer moved";
    s.h.RunFor(1.0f);
    EXPECT_NEAR(s.content->anchoredPosition.y, 0, 0.5f);
}

TEST(ScrollRect, InertiaCarriesAFlickOnAndDies) {
    ListScene s(ScrollRect::MovementType::Clamped);
    Pointer p(s.h);
    p.Drag({300, 200}, {300, 500}, 3);
    float released = s.content->anchoredPosition.y;
    s.h.Step(5);
    EXPECT_GT(s.content->anchoredPosition.y, released + 1) << "still moving after the release";
    s.h.RunFor(5.0f);
    // The comparison is exact because the velocity has to become zero and not just very small.
    // Otherwise the content would keep creeping, and the equality check on its position below
    // would fail.
    EXPECT_EQ(s.scroll->velocity(), (Vector2{0, 0}));
    float rest = s.content->anchoredPosition.y;
    s.h.Step(5);
    EXPECT_EQ(s.content->anchoredPosition.y, rest);
}

TEST(ScrollRect, ARowIsTappedButADragThatBeginsOnItScrollsInstead) {
    ListScene s(ScrollRect::MovementType::Clamped);
    Pointer p(s.h);
    // With the list at its top, row 0 covers y from 900 to 1000, so the tap lands on it. The drag
    // below begins at 150, which is inside row 8, and that row must not report a click.
    p.Tap({300, 950});
    EXPECT_EQ(s.clicks, (std::vector<int>{0}));
    p.Drag({300, 150}, {300, 350}, 4);
    EXPECT_EQ(s.clicks, (std::vector<int>{0})) << "the drag went to the list";
    EXPECT_GT(s.content->anchoredPosition.y, 100);
}

TEST(ScrollRect, TheWheelScrollsTheListUnderThePointer) {
    ListScene s(ScrollRect::MovementType::Clamped);
    InputSimulator sim;
    sim.PointerMove({300, 500});
    sim.Scroll({0, -2});  // towards the user: further down the list
    s.h.Step();
    EXPECT_NEAR(s.content->anchoredPosition.y, 2 * s.scroll->scrollSensitivity, 0.01f);
    sim.Scroll({0, 50});
    s.h.Step();
    EXPECT_NEAR(s.content->anchoredPosition.y, 0, 0.01f) << "clamped at the top";
}

TEST(ScrollRect, NormalizedPositionsMoveTheContentAndAreReported) {
    ListScene s(ScrollRect::MovementType::Clamped);
    std::vector<Vector2> reported;
    s.scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
    // Both moves act on the content at once, but the listener hears of them in the next frame, as
    // one report with the last position. With 1000 units to scroll, 0.25 puts the content at 1000
    // × (1 - 0.25) = 750.
    s.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.content->anchoredPosition.y, 1000, 0.01f);
    s.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.content->anchoredPosition.y, 750, 0.01f);
    s.h.Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-4f);
    s.h.Step();
    EXPECT_EQ(reported.size(), 1u) << "nothing moved";
}

TEST(ScrollRect, AScrollbarShowsThePositionAndMovesTheContent) {
    ListScene s(ScrollRect::MovementType::Clamped);
    Scrollbar* bar = nullptr;
    Object* view = s.scroll->GetObject();
    Object* track = uitest::MakeHitRect("Scrollbar", view->Parent(), 600, 0, 40, 1000);
    Object* area = Object::CreateUI("Sliding Area", track);
    area->GetRectTransform()->StretchToParent();
    Object* handle = Object::CreateUI("Handle", area);
    handle->AddComponent<Graphic>();
    handle->GetRectTransform()->sizeDelta = {0, 0};
    bar = track->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->handleRect = Ref<RectTransform>(handle->GetRectTransform());
    // The bar is set while the scroll rect is disabled, so that the rect already has it when it is
    // enabled again.
    s.scroll->SetEnabled(false);
    s.scroll->verticalScrollbar = Ref<Scrollbar>(bar);
    s.scroll->SetEnabled(true);
    s.h.Step();
    // The handle's size is the visible share of the content: 1000 of 2000 is 0.5.
    EXPECT_NEAR(bar->size(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    bar->SetValue(0);
    EXPECT_NEAR(s.content->anchoredPosition.y, 1000, 0.01f);
    // Dragging the handle (now at the bottom half) up by a quarter of the track.
    Pointer(s.h).Drag({620, 250}, {620, 500}, 5);
    // The handle is 500 long on a track of 1000, which leaves 500 to travel, so moving it by 250
    // gives 0.5. The whole pointer movement counts here, with no first step lost as when the
    // content itself is dragged. The content then sits at 1000 × (1 - 0.5) = 500.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(s.content->anchoredPosition.y, 500, 0.5f);
}

namespace {
// A row 1000 wide with five 200-wide items and 400 of padding at each end, so that every item
// can reach the centre.
struct RowScene {
    std::vector<int> snapped;  // outlives the scene
    Harness h;
    ScrollRect* scroll = nullptr;
    SnapScrollRow* snap = nullptr;
    RectTransform* content = nullptr;
    RowScene() {
        h.Load([&](Scene&) {
            Object* view = uitest::MakeHitRect("Days", uitest::MakeCanvas(), 0, 500, 1000, 200);
            scroll = view->AddComponent<ScrollRect>();
            scroll->vertical = false;
            snap = view->AddComponent<SnapScrollRow>();
            snap->onItemSnapped.AddListener([this](int i) { snapped.push_back(i); });
            Object* c = Object::CreateUI("Content", view);
            content = c->GetRectTransform();
            // The content hangs from the left edge of the view, so x is 0 at the start and becomes
            // negative as the row moves on.
            content->anchorMin = {0, 0};
            content->anchorMax = {0, 1};
            content->pivot = {0, 0.5f};
            content->sizeDelta = {0, 0};
            auto* layout = c->AddComponent<HorizontalLayoutGroup>();
            // The padding is (1000 - 200) / 2, which puts the first item in the centre at x = 0.
            // Each further item needs another 200 to the left, so item i is centred at x = -200 ×
            // i.
            layout->padding = {.left = 400, .right = 400};
            layout->childForceExpandWidth = false;
            c->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
            for (int i = 0; i < 5; ++i) {
                Object* item = Object::CreateUI("Day" + std::to_string(i + 1), c);
                item->AddComponent<Graphic>();
                item->AddComponent<LayoutElement>()->preferredWidth = 200;
            }
            scroll->content = Ref<RectTransform>(content);
        });
        h.Step();
    }
};
} // namespace

TEST(SnapScrollRow, AfterADragTheRowGlidesToTheNearestItem) {
    RowScene s;
    EXPECT_EQ(s.snap->NearestIndex(), 0);
    // 12 steps of 30: the first step reaches the drag threshold, so the content moves 330 left.
    Pointer(s.h).Drag({800, 600}, {440, 600}, 12);
    EXPECT_TRUE(s.snap->IsSnapping());
    s.h.RunFor(0.3f);
    // A shift of 330 lies between item 1 at 200 and item 2 at 400, and is nearer to item 2.
    EXPECT_EQ(s.snapped, (std::vector<int>{2}));
    EXPECT_NEAR(s.content->anchoredPosition.x, -400, 0.01f);
    s.h.Step(10);
    EXPECT_NEAR(s.content->anchoredPosition.x, -400, 0.01f) << "it stays on the item";
}

TEST(SnapScrollRow, SnapToCentresAnItemFromCode) {
    RowScene s;
    // Without animation the content moves and the event is raised inside the call, so no frame is
    // stepped before the checks.
    s.snap->SnapTo(4, SnapScrollRow::Animate::No);
    EXPECT_NEAR(s.content->anchoredPosition.x, -800, 0.01f);
    EXPECT_EQ(s.snapped, (std::vector<int>{4}));
    // The glide is checked in two frames of 0.1 seconds: after the first the content is between
    // the two items, and after the second it has arrived. The event for item 1 is expected once it
    // is there.
    s.snap->SnapTo(1);
    s.h.Step(1, 0.1f);
    EXPECT_GT(s.content->anchoredPosition.x, -800);
    EXPECT_LT(s.content->anchoredPosition.x, -200);
    s.h.Step(1, 0.1f);
    EXPECT_NEAR(s.content->anchoredPosition.x, -200, 0.01f);
    EXPECT_EQ(s.snapped, (std::vector<int>{4, 1}));
    // An index outside the row is ignored, and the current item stays as it was.
    s.snap->SnapTo(9);  // no such item
    EXPECT_EQ(s.snap->CurrentIndex(), 1);
}

TEST(SnapScrollRow, SnapToRightAfterTheItemsChangedCentresWhereTheItemWillBe) {
    RowScene s;
    s.snap->SnapTo(1, SnapScrollRow::Animate::No);
    EXPECT_NEAR(s.content->anchoredPosition.x, -200, 0.01f);
    // The first day goes away in the same frame: the second becomes the first item, at the start.
    s.content->GetObject()->GetChild(0)->SetActive(false);
    // Indexes count active items only, so 0 now means the second day. No frame has run since the
    // first was hidden, and the old layout still has that day centred at -200. The expected 0
    // shows that the snap uses the layout as it will be without the hidden item.
    s.snap->SnapTo(0, SnapScrollRow::Animate::No);
    EXPECT_NEAR(s.content->anchoredPosition.x, 0, 0.01f);
}
