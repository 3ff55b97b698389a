/*
 * These tests each build one small scene around a single behaviour component, change its object or
 * feed it input, and count the events or read the values that result. Builders run inside Load and
 * fill the local pointers, which the test then uses directly. Counters and lists captured by
 * reference collect what listeners report, so a test can check how often and when something was
 * raised, not just the final state.
 */
#include "engine/core/RectTransform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "shell/ButtonCollider.h"
#include "shell/DropdownChildrenListener.h"
#include "shell/GOAdditional.h"
#include "shell/OnEnableEventHandler.h"
#include "shell/Organizer.h"
#include "shell/ScrollingRawImage.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;
using engine::Vector2;

TEST(ButtonCollider, ARoundButtonIgnoresTapsInTheCornersOfItsSquare) {
    engine::testing::Harness h;
    uitest::Pointer pointer(h);
    ButtonCollider* round = nullptr;
    int buttonClicks = 0, colliderClicks = 0;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* o = uitest::MakeRect("Round", canvas, 400, 400, 200, 200);
        // With a central pivot the anchored position is the middle of the square, which therefore
        // spans 400 to 600 on both axes. The radius of 100 makes the circle touch its sides and
        // leave out the corners.
        o->GetRectTransform()->pivot = {0.5f, 0.5f};
        o->GetRectTransform()->anchoredPosition = {500, 500};
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::CircleCollider2D>()->radius = 100;
        // The plain button and the collider have separate click events. Both are counted because
        // both must respect the round outline.
        o->AddComponent<engine::Button>()->onClick.AddListener([&] { ++buttonClicks; });
        round = o->AddComponent<ButtonCollider>();
        round->onClick.AddListener([&] { ++colliderClicks; });
    });
    h.Step();
    struct Case { Vector2 at; bool hits; };
    // (590, 500) is 90 from the centre and hits. (410, 410) is 90 away on each axis, about 127 in
    // a straight line, so it misses though it lies inside the square. (500, 405) is 95 away and
    // hits; (700, 500) is outside both shapes.
    for (auto c : {Case{{500, 500}, true}, Case{{590, 500}, true}, Case{{410, 410}, false}, Case{{595, 595}, false},
                   Case{{500, 405}, true}, Case{{700, 500}, false}}) {
        // The counters run on across cases, so each tap is judged by its difference.
        const int before = buttonClicks;
        const int beforeCollider = colliderClicks;
        EXPECT_EQ(round->IsRaycastLocationValid(c.at), c.hits) << c.at.x << "," << c.at.y;
        pointer.Tap(c.at);
        EXPECT_EQ(buttonClicks - before, c.hits ? 1 : 0) << "the event system asks the outline " << c.at.x << "," << c.at.y;
        EXPECT_EQ(colliderClicks - beforeCollider, c.hits ? 1 : 0) << c.at.x << "," << c.at.y;
    }
}

TEST(OnEnableEventHandler, EveryShowingRaisesItsEventAfterTheDelay) {
    engine::testing::Harness h;
    OnEnableEventHandler* handler = nullptr;
    std::vector<float> raisedAt;
    float now = 0;
    h.Load([&](engine::Scene&) {
        Object* o = Object::Create("Hint");
        // Hidden before the component is added, so the first showing is the SetActive(true) below
        // and timing starts from there.
        o->SetActive(false);
        handler = o->AddComponent<OnEnableEventHandler>();
        handler->delay = 2;
        handler->OnEnableCallback.AddListener([&] { raisedAt.push_back(now); });
    });
    auto run = [&](float seconds) {
        // The small margin keeps rounding in the summed steps from adding an extra frame: one
        // second must be exactly 20 steps of 0.05.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            h.Step(1, 0.05f);
            // Advanced after the step, so a listener records the time at which its frame began.
            // The tolerance of 0.06 allows for one such frame.
            now += 0.05f;
        }
    };
    handler->GetObject()->SetActive(true);
    run(1.0f);
    // Hiding at 1 s does not cancel the first wait. The showings at 0 and 1 s fall due at 2 and 3
    // s, so nothing is raised by 1.9, one event by 2.1 and two by 3.1.
    handler->GetObject()->SetActive(false);
    handler->GetObject()->SetActive(true);
    run(0.9f);
    EXPECT_TRUE(raisedAt.empty());
    run(0.2f);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_NEAR(raisedAt[0], 2.0f, 0.06f);
    run(1.0f);
    ASSERT_EQ(raisedAt.size(), 2u) << "two showings, two raises";
    EXPECT_NEAR(raisedAt[1], 3.0f, 0.06f);
}

TEST(GOAdditional, ToggleActiveFlipsTheObjectsOwnFlagAndEachShowingIsReported) {
    engine::testing::Harness h;
    GOAdditional* g = nullptr;
    Object* parent = nullptr;
    int shown = 0;
    h.Load([&](engine::Scene&) {
        parent = Object::Create("Parent");
        g = Object::Create("Child", parent)->AddComponent<GOAdditional>();
        g->onEnableCallBack.AddListener([&] { ++shown; });
    });
    h.Step();
    EXPECT_EQ(shown, 1);
    g->ToggleActive();
    EXPECT_FALSE(g->GetObject()->ActiveSelf());
    // Under a hidden parent the child's flag can turn on without the child being shown, so the
    // count stays at 1 until the parent returns.
    parent->SetActive(false);
    g->ToggleActive();
    EXPECT_TRUE(g->GetObject()->ActiveSelf()) << "its own flag, whatever the parent's";
    EXPECT_EQ(shown, 1);
    parent->SetActive(true);
    EXPECT_EQ(shown, 2);
}

TEST(DropdownChildrenListener, ReportsEveryChangeOfTheChildCountAgainstTheTarget) {
    engine::testing::Harness h;
    Object* list = nullptr;
    std::vector<bool> raised;
    h.Load([&](engine::Scene&) {
        list = Object::Create("List");
        for (int i = 0; i < 3; ++i) Object::Create("Item", list);
        // Added after the three items exist, so building the list does not count as a change.
        list->AddComponent<DropdownChildrenListener>()->onChildIncresed.AddListener([&](bool more) { raised.push_back(more); });
    });
    h.Step(2);
    EXPECT_TRUE(raised.empty()) << "an unchanged count raises nothing";
    Object* fourth = Object::Create("Item", list);
    h.Step();
    EXPECT_EQ(raised, std::vector<bool>{true});
    Object::Destroy(fourth);
    h.Step(2);
    // The bool is not simply "something changed": 3 to 4 gives true, while 4 to 3 and later 3 to 2
    // both give false.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    Object::Destroy(list->GetChild(0));
    h.Step(2);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, false}));
}

TEST(ScrollingRawImage, HasScrolledOneFullHeightAfterTenSeconds) {
    engine::testing::Harness h;
    engine::RawImage* image = nullptr;
    h.Load([&](engine::Scene&) {
        Object* o = uitest::MakeRect("Sky", uitest::MakeCanvas(), 0, 0, 1080, 1920);
        image = o->AddComponent<engine::RawImage>();
        // Every field starts at a value that reveals its treatment: x must be reset to 0, y must
        // advance by 0.1 a second, and width and height must survive.
        image->uvRect = {0.3f, 0, 2, 0.5f};
        o->AddComponent<ScrollingRawImage>()->imageRaw = image;
    });
    h.RunFor(10.0f);
    EXPECT_NEAR(image->uvRect.y, 1.0f, 0.01f);
    EXPECT_EQ(image->uvRect.x, 0);
    EXPECT_EQ(image->uvRect.width, 2);
    EXPECT_EQ(image->uvRect.height, 0.5f);
}

TEST(Organizer, MoveIndexOfAListSwapsWithTheNeighbourAndLeavesTheEndsAlone) {
    struct Case { int item; bool up; std::vector<int> expected; };
    // The item is a value to look for, not an index. Moving 2 up swaps it with 1, while 1 up and 3
    // down have no neighbour. The absent 9 gives the results the first item would: down swaps the
    // first two entries, up changes nothing.
    for (const auto& c : {Case{2, true, {2, 1, 3}}, Case{2, false, {1, 3, 2}}, Case{1, true, {1, 2, 3}}, Case{3, false, {1, 2, 3}},
                          Case{9, false, {2, 1, 3}}, Case{9, true, {1, 2, 3}}}) {
        std::vector<int> list{1, 2, 3};
        Organizer::MoveIndexOfAList(c.item, list, c.up);
        EXPECT_EQ(list, c.expected) << c.item << (c.up ? " up" : " down");
    }
    // An absent value in an empty list must not lead to a swap, since there are no entries to
    // exchange.
    std::vector<int> empty;
    Organizer::MoveIndexOfAList(1, empty, false);
    EXPECT_TRUE(empty.empty());
}
