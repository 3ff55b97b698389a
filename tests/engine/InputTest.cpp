/*
 * Checks how queued input events are spread over frames and what the Input queries report in each
 * one. InputSimulator queues the events, and a harness step makes them visible for one frame.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

// A press and a release may not share a frame, or a quick tap could be missed. The second event
// waits for the next step, and the pointer position waits with it.
TEST(Input, PressAndReleaseQueuedTogetherAreSeenInTwoFramesInOrder) {
    Harness h;
    h.Load([](Scene&) {});
    InputSimulator sim;
    sim.PointerDown({10, 20});
    sim.PointerUp({30, 40});
    h.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{10, 20})) << "the press is handled at its own position";
    EXPECT_EQ(Input::touchCount(), 1);
    h.Step();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{30, 40}));
    EXPECT_EQ(Input::touchCount(), 0);
    h.Step();
    EXPECT_FALSE(Input::GetPointerUp()) << "went up only in the frame of the release";
}

TEST(Input, KeysGoDownAreHeldAndGoUpByName) {
    Harness h;
    h.Load([](Scene&) {});
    InputSimulator sim;
    sim.KeyDown("Escape");
    sim.KeyDown("4");
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("4"));
    EXPECT_TRUE(Input::GetKey("ESCAPE")) << "names are not case-sensitive";
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    // Only escape is released, by a name written differently from the one that pressed it; "4" has
    // to stay held.
    sim.KeyUp("escape");
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKey("4"));
}

TEST(Input, TypedTextAndKeysKeepTheirOrderWithinAFrame) {
    Harness h;
    h.Load([](Scene&) {});
    InputSimulator sim;
    sim.Text("añ");
    sim.KeyDown("backspace");
    sim.Text("é");
    h.Step();
    // A key adds nothing to inputString and takes nothing from it, so backspace leaves "ñ" there.
    // A reader that has to apply keys and text in order must walk FrameEvents.
    EXPECT_EQ(Input::inputString(), "añé");
    const auto& events = Input::FrameEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].text, "añ");
    EXPECT_EQ(events[1].key, "backspace");
    EXPECT_EQ(events[2].text, "é");
    h.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(Input, ClipboardWorksWithoutADevice) {
    Harness h;
    Input::SetClipboardText("hola");
    EXPECT_EQ(Input::GetClipboardText(), "hola");
}
