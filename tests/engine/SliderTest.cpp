/*
 * Drives a UI slider both through its setters and through simulated pointer input, and checks the
 * value, the notified values and the placement of fill and handle. SliderScene builds the whole
 * object tree inside a harness, runs one frame and records each onValueChanged call in a vector.
 * The tests then set properties or drag in canvas units, where the track starts at x 40 and is
 * 1000 units long. With the default range of 0 to 1, a value v puts the handle's centre at 40 +
 * 1000 * v.
 */
#include "UiTestSupport.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
// A slider 1000 units wide at x 40..1040, y 100..150: track, fill area with fill, handle area
// with a 40-unit handle.
struct SliderScene {
    // Members are destroyed in reverse order, so declaring this before the harness keeps it alive
    // for any listener call made while the scene is torn down.
    std::vector<float> values;  // outlives the scene
    Harness h;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;

    explicit SliderScene(Slider::Direction direction = Slider::Direction::LeftToRight) {
        h.Load([&](Scene&) {
            Object* o = uitest::MakeHitRect("Slider", uitest::MakeCanvas(), 40, 100, 1000, 50);
            Object* fillArea = Object::CreateUI("Fill Area", o);
            fillArea->GetRectTransform()->StretchToParent();
            fill = Object::CreateUI("Fill", fillArea)->GetRectTransform();
            fill->sizeDelta = {0, 0};
            Object* handleArea = Object::CreateUI("Handle Slide Area", o);
            handleArea->GetRectTransform()->StretchToParent();
            Object* handleObject = uitest::MakeHitRect("Handle", handleArea, 0, 0, 40, 0);
            handle = handleObject->GetRectTransform();
            handle->pivot = {0.5f, 0.5f};
            handle->anchoredPosition = {0, 0};
            slider = o->AddComponent<Slider>();
            slider->fillRect = Ref<RectTransform>(fill);
            slider->handleRect = Ref<RectTransform>(handle);
            slider->direction = direction;
            slider->targetGraphic = Ref<Graphic>(handleObject->GetComponent<Graphic>());
            // The listener holds the address of this SliderScene, so the object must stay where it
            // was built; a copy or a move would leave it writing to the old one.
            slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        });
        h.Step();
    }
};
} // namespace

TEST(Slider, KeepsItsValueInRangeAndRoundsWholeNumbers) {
    SliderScene s;
    s.slider->minValue = 0;
    s.slider->maxValue = 10;
    s.slider->wholeNumbers = true;
    struct Case {
        float set, expected;
    };
    // 7.9 gives 8 where truncation would give 7, and 4.4 gives 4, so the value is rounded to the
    // nearest whole number. -0.5 and 12 end at the limits 0 and 10.
    for (Case c : {Case{7.9f, 8}, Case{-0.5f, 0}, Case{12, 10}, Case{4.4f, 4}}) {
        s.slider->SetValue(c.set);
        EXPECT_EQ(s.slider->value(), c.expected) << c.set;
    }
    EXPECT_EQ(s.values, (std::vector<float>{8, 0, 10, 4}));
    // The value changes but the list of notified values keeps its four entries. Normalized, 6 in
    // the range 0 to 10 is 0.6.
    s.slider->SetValueWithoutNotify(6);
    EXPECT_EQ(s.slider->value(), 6);
    EXPECT_EQ(s.values.size(), 4u);
    EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0.6f);
}

TEST(Slider, TheFillAndTheHandleFollowTheValue) {
    {
        SliderScene s;
        s.slider->SetValue(0.25f);
        EXPECT_EQ(s.fill->anchorMax.x, 0.25f);
        EXPECT_EQ(s.fill->anchorMin.x, 0);
        EXPECT_EQ(s.handle->anchorMin.x, 0.25f);
        EXPECT_NEAR(uitest::ScreenCenter(s.handle->GetObject()).x, 40 + 250, 0.01f);
    }
    // One engine at a time: the first scene is gone before this one is built.
    SliderScene r(Slider::Direction::RightToLeft);
    // The value is measured from the right edge here: the fill runs from 1 - 0.25 = 0.75 to 1, and
    // the handle's centre lies at 40 + 750.
    r.slider->SetValue(0.25f);
    EXPECT_EQ(r.fill->anchorMin.x, 0.75f);
    EXPECT_EQ(r.fill->anchorMax.x, 1);
    EXPECT_NEAR(uitest::ScreenCenter(r.handle->GetObject()).x, 40 + 750, 0.01f);
}

TEST(Slider, DraggingTheHandleMovesTheValueInWholeSteps) {
    SliderScene s;
    s.slider->minValue = 0;
    s.slider->maxValue = 10;
    s.slider->wholeNumbers = true;
    s.h.Step();
    // From the handle at 0 (x = 40) to 70 % of the track.
    Pointer(s.h).Drag({40, 125}, {40 + 700, 125}, 7);
    EXPECT_EQ(s.slider->value(), 7);
    // The pointer covers 700 of 1000 units, which is 7 in a range of 10. Each whole value is
    // notified once, with no repeats for moves that round to the same number.
    EXPECT_EQ(s.values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(Slider, ATapOnTheTrackJumpsThereAndKeepsTheGrabOffsetOnTheHandle) {
    SliderScene s;
    Pointer p(s.h);
    p.Tap({40 + 500, 125});
    EXPECT_NEAR(s.slider->value(), 0.5f, 1e-4f);
    // Grabbing the handle 10 units right of its centre and moving 100 units moves the value by 0.1.
    p.Drag({40 + 510, 125}, {40 + 610, 125}, 4);
    // After the tap the handle spans x 520 to 560, so a press at 550 lands on it, 10 right of its
    // centre. Released at 650, the centre is at 640, hence 0.6. Without the kept offset the result
    // would be 0.61, far outside the tolerance.
    EXPECT_NEAR(s.slider->value(), 0.6f, 1e-4f);
}

TEST(Slider, ANonInteractableSliderIgnoresThePointer) {
    SliderScene s;
    s.slider->interactable = false;
    Pointer(s.h).Drag({40, 125}, {800, 125});
    EXPECT_EQ(s.slider->value(), 0);
    EXPECT_TRUE(s.values.empty());
}

TEST(Slider, ChangingTheRangeBringsTheValueIntoIt) {
    SliderScene s;
    s.slider->maxValue = 100;
    s.slider->SetValue(80);
    // Shrinking the range leaves 80 above the new maximum. Reading clamps it to 50 immediately,
    // while the listener hears of it only once a frame has run.
    s.slider->maxValue = 50;
    EXPECT_EQ(s.slider->value(), 50) << "reads are in range at once";
    s.h.Step();
    EXPECT_EQ(s.values.back(), 50) << "and the change is notified at the next frame";
}
