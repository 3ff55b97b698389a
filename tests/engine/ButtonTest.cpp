/*
 * Checks how pointer input becomes clicks on a button and how the button's state tints its
 * graphic. Each test builds a fresh scene with one button on a canvas, whose listener counts
 * clicks. Input arrives through the simulated pointer or a direct Press call, and the tests then
 * compare the count, or step time by set amounts and read the tint.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
struct ButtonScene {
    int clicks = 0;  // outlives the scene
    Harness h;
    Button* button = nullptr;
    Graphic* image = nullptr;
    ButtonScene() {
        h.Load([&](Scene&) {
            Object* o = uitest::MakeHitRect("Button", uitest::MakeCanvas(), 100, 100, 400, 150);
            image = o->GetComponent<Graphic>();
            button = o->AddComponent<Button>();
            button->targetGraphic = Ref<Graphic>(image);
            button->onClick.AddListener([this] { ++clicks; });
        });
        h.Step();
    }
};
} // namespace

TEST(Button, AFullTapFiresOnClickOnce) {
    ButtonScene s;
    Pointer(s.h).Tap(s.button->GetObject());
    EXPECT_EQ(s.clicks, 1);
    // Further frames with no input must not repeat the click.
    s.h.Step(5);
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, ADragBeyondTheThresholdIsNoClick) {
    ButtonScene s;
    Pointer(s.h).Drag({150, 150}, {350, 150});
    EXPECT_EQ(s.clicks, 0);
}

TEST(Button, ANonInteractableButtonOrGroupIgnoresTapsAndPress) {
    ButtonScene s;
    s.button->interactable = false;
    Pointer(s.h).Tap(s.button->GetObject());
    s.button->Press();
    EXPECT_EQ(s.clicks, 0);

    s.button->interactable = true;
    // The group sits on the button's parent, so it blocks the button although the button's own
    // flag is true again.
    auto* group = s.button->GetObject()->Parent()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(s.button->IsInteractable());
    Pointer(s.h).Tap(s.button->GetObject());
    EXPECT_EQ(s.clicks, 0);

    group->interactable = true;
    s.button->Press();
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, TintsItsGraphicByStateAndFadesInATenthOfASecond) {
    ButtonScene s;
    const ColorBlock& c = s.button->colors;
    s.image->color = Color::Red();
    EXPECT_EQ(s.image->Tint(), c.normalColor);

    uitest::Pointer p(s.h);
    p.Sim().PointerDown(uitest::ScreenCenter(s.button->GetObject()));
    s.h.Step(1, 0.05f);
    EXPECT_EQ(s.button->CurrentState(), Selectable::SelectionState::Pressed);
    // The fade lasts 0.1 s, so one 0.05 s step gives a blend factor of 0.5.
    EXPECT_NEAR(s.image->Tint().r, Lerp(c.normalColor.r, c.pressedColor.r, 0.5f), 0.005f) << "half way after 0.05 s";
    s.h.Step(1, 0.05f);
    EXPECT_EQ(s.image->Tint(), c.pressedColor);
    EXPECT_EQ(s.image->EffectiveColor(), Color::Red() * c.pressedColor) << "the tint multiplies the graphic's own colour";

    s.button->interactable = false;
    // Longer than the fade, so a single step completes it.
    s.h.Step(1, 0.2f);
    EXPECT_EQ(s.image->Tint(), c.disabledColor);
}
