/*
 * Checks the navigation bar, the top menu and small components that keep a layout in place. The
 * tests build a scene in code, let frames pass so that the components start, then change something
 * and compare colours, sprites, scales, positions or sizes. Bar and menu tests follow state over
 * several actions, where what an earlier tap or panel left behind matters; the layout tests
 * compare numbers. The screen size is global, so the test that changes it puts it back.
 */
#include "engine/anim/Animator.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shell/BottomBarItem.h"
#include "shell/BottomNavigationBarHandler.h"
#include "shell/ConstraintClamper.h"
#include "shell/ContainerFitter.h"
#include "shell/CorrectRectTransform.h"
#include "shell/MenuColorPicker.h"
#include "shell/ScaleAspectRatioFitter.h"
#include "shell/StateSetter.h"
#include "shell/TopMenu.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

TEST(BottomNavigationBar, TheTappedItemIsHighlightedAndTheOthersDimmedAlsoWhenTappedAgain) {
    engine::testing::Harness h;
    uitest::Pointer pointer(h);
    std::vector<BottomBarItem*> items;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* bar = uitest::MakeRect("Bar", canvas, 0, 0, 1080, 200);
        auto* handler = bar->AddComponent<BottomNavigationBarHandler>();
        for (int i = 0; i < 3; ++i) {
            Object* o = uitest::MakeRect("Item" + std::to_string(i), bar, 360.0f * i, 0, 360, 200);
            // Grey is neither the highlight nor the dimmed colour, so an item the bar has not
            // touched can be told from a dimmed one.
            o->AddComponent<engine::Image>()->color = {0.4f, 0.4f, 0.4f, 1};
            items.push_back(o->AddComponent<BottomBarItem>());
            handler->buttonItems.emplace_back(items.back());
        }
        // A second bar in the same scene goes away.
        Object::CreateUI("SecondBar", canvas)->AddComponent<BottomNavigationBarHandler>();
    });
    auto colors = [&] {
        std::vector<Color> c;
        for (auto* i : items) c.push_back(i->GetComponent<engine::Image>()->color);
        return c;
    };
    // Gives the colour change time to finish, as after each tap below; the colours are compared
    // exactly.
    h.RunFor(0.4f);
    const Color grey{0.4f, 0.4f, 0.4f, 1};
    // The first item is highlighted without a tap. The others turn white only once something has
    // been tapped.
    EXPECT_EQ(colors(), (std::vector<Color>{Color::Black(), grey, grey})) << "the others keep their authored colour";
    EXPECT_EQ(Object::FindByName("Canvas/SecondBar"), nullptr);
    // The second tap on item 2 must leave it black and not toggle it; the tap on item 0 then turns
    // item 2 white again.
    for (int tap : {2, 2, 0}) {
        pointer.Tap(items[tap]->GetObject());
        h.RunFor(0.4f);
        std::vector<Color> expected(3, Color::White());
        expected[tap] = Color::Black();
        EXPECT_EQ(colors(), expected) << "after tapping " << tap;
    }
}

TEST(TopMenu, DisplayMenuPlaysTheClipAndShowsOnlyTheButtonThatFitsAndNestedPickersColourIt) {
    engine::testing::Harness h;
    TopMenu* menu = nullptr;
    Object *outer = nullptr, *inner = nullptr;
    std::vector<std::string> entered;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    for (const char* n : {"purpleShow", "purpleHide", "orangeShow", "orangeHide", "blueShow", "blueHide"})
        sprites[n] = engine::Sprite::CreateMissing(n);
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* m = Object::CreateUI("TopMenu", canvas);
        auto* anim = m->AddComponent<engine::Animator>();
        // The first state added is entered without a call, which is why "Idle" heads the list of
        // entered states at the end.
        for (const char* s : {"Idle", "Show", "Hide"}) anim->AddState({.name = s, .duration = 0.3f});
        anim->onStateEnter.AddListener([&](std::string s) { entered.push_back(s); });
        menu = m->AddComponent<TopMenu>();
        menu->Anim = anim;
        menu->nameClipShow = "Show";
        menu->nameClipHide = "Hide";
        Object* show = Object::CreateUI("Open", m);
        Object* hide = Object::CreateUI("Close", m);
        hide->SetActive(false);
        menu->btnShow = show;
        menu->btnHide = hide;
        menu->ImgShow = show->AddComponent<engine::Image>();
        menu->ImgHide = hide->AddComponent<engine::Image>();
        menu->purple = {sprites["purpleShow"], sprites["purpleHide"]};
        menu->orange = {sprites["orangeShow"], sprites["orangeHide"]};
        menu->blue = {sprites["blueShow"], sprites["blueHide"]};
        outer = Object::CreateUI("Section", canvas);
        outer->AddComponent<MenuColorPicker>()->menuColor = MenuColor::Blue;
        // The group in between has no picker, so the inner picker has to search further up than
        // its direct parent to find the outer one.
        inner = Object::CreateUI("Panel", Object::CreateUI("Group", outer));
        inner->AddComponent<MenuColorPicker>()->menuColor = MenuColor::Orange;
        // Hidden while loading, so that the outer section is the one that colours the menu first.
        inner->SetActive(false);
    });
    h.Step();
    EXPECT_EQ(menu->ImgShow->sprite, sprites["blueShow"]) << "the section shown colours the menu";
    // No frame runs before the checks: showing or hiding a picker recolours the menu at once.
    inner->SetActive(true);
    EXPECT_EQ(menu->ImgShow->sprite, sprites["orangeShow"]);
    EXPECT_EQ(menu->ImgHide->sprite, sprites["orangeHide"]);
    inner->SetActive(false);
    EXPECT_EQ(menu->ImgShow->sprite, sprites["blueShow"]) << "hiding the inner panel gives back the outer colour";
    EXPECT_EQ(menu->ImgHide->sprite, sprites["blueHide"]);
    EXPECT_EQ(inner->GetComponent<MenuColorPicker>()->Parent.Get(), outer->GetComponent<MenuColorPicker>());

    // Showing the menu leaves the button that closes it, and hiding leaves the one that opens it,
    // so exactly one of the two is active each time.
    menu->DisplayMenu(true);
    h.Step();
    EXPECT_FALSE(menu->btnShow->ActiveSelf());
    EXPECT_TRUE(menu->btnHide->ActiveSelf());
    menu->DisplayMenu(false);
    h.Step();
    EXPECT_TRUE(menu->btnShow->ActiveSelf());
    EXPECT_FALSE(menu->btnHide->ActiveSelf());
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Show", "Hide"}));

    // With one image missing the swap must do nothing at all. The remaining image keeps its blue
    // sprite, so the pair cannot end up in two colours.
    menu->ImgHide = nullptr;
    menu->SwapBtnsPurple();
    EXPECT_EQ(menu->ImgShow->sprite, sprites["blueShow"]) << "both images are needed";
}

TEST(ScaleAspectRatioFitter, ScalesUpOnlyOnScreensWiderThanTheCondition) {
    struct Case { int width; float scale; };
    // The expected scale is the width over 1080, less 1, but only on the widest screen: 2560 /
    // 1080 - 1 is about 1.37. At 2048 the ratio is about 1.9 and the scale is still 1, so the
    // condition lies above that width.
    for (auto c : {Case{1080, 1}, Case{2048, 1}, Case{2560, 2560.0f / 1080 - 1}}) {
        engine::testing::Harness h;
        // Set before the scene is loaded, so the component already meets this size when it starts.
        engine::Screen::SetSize(c.width, 1920);
        Object* o = nullptr;
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            o = Object::CreateUI("Art", canvas);
            // The authored scale of 5 appears in no expected value: the component replaces the
            // scale and does not multiply it.
            o->GetTransform()->SetLocalScale({5, 5, 5});
            o->AddComponent<ScaleAspectRatioFitter>()->canvasScaler = canvas->GetComponent<engine::CanvasScaler>();
        });
        h.Step();
        EXPECT_NEAR(o->GetTransform()->localScale().x, c.scale, 1e-4) << c.width;
        EXPECT_NEAR(o->GetTransform()->localScale().z, c.scale, 1e-4) << c.width;
        if (c.width == 2560) {
            EXPECT_NEAR(c.scale, 1.37f, 0.01f);
        }
        // The screen size is static and would carry over into later tests.
        engine::Screen::SetSize(1080, 1920);
    }
    engine::testing::Harness h;
    // Without a canvas scaler the component has to report the problem in the log and not crash.
    h.Load([&](engine::Scene&) { Object::CreateUI("Art")->AddComponent<ScaleAspectRatioFitter>(); });
    h.Step();
    EXPECT_TRUE(h.Log().Contains("Canvas scaler null"));
}

TEST(LayoutKeepers, TheClampHoldsAtTheStartHeightAndTheMarkersAndTheHeightStaysFixed) {
    engine::testing::Harness h;
    Object* o = nullptr;
    Object* fixed = nullptr;
    h.Load([&](engine::Scene&) {
        auto marker = [](const char* name, Vector3 p) {
            Object* m = Object::Create(name);
            m->GetTransform()->SetPosition(p);
            return m->GetTransform();
        };
        o = Object::Create("Umbrella");
        // There is no marker for the top, so this start height of 2 is itself the upper limit.
        o->GetTransform()->SetPosition({0, 2, 0});
        auto* c = o->AddComponent<ConstraintClamper>();
        c->constraintLeft = marker("Left", {-3, 0, 0});
        c->constraintRight = marker("Right", {3, 0, 0});
        c->constraintDown = marker("Down", {0, -4, 0});
        fixed = uitest::MakeRect("Strip", uitest::MakeCanvas(), 10, 500, 100, 100);
        fixed->AddComponent<CorrectRectTransform>();
    });
    h.Step();
    EXPECT_EQ(o->GetComponent<ConstraintClamper>()->InitialPos(), (Vector3{0, 2, 0}));
    struct Case { Vector3 dragged; Vector3 held; };
    // Limits are x from -3 to 3 and y from -4 to 2. (1, 5) is held at y 2, (-9, -9) goes to the
    // left and lower limits, (7, 0, 3) comes back to x 3 and z 0, and (2, 1) lies inside and
    // stays.
    for (auto c : {Case{{1, 5, 0}, {1, 2, 0}}, Case{{-9, -9, 0}, {-3, -4, 0}}, Case{{7, 0, 3}, {3, 0, 0}}, Case{{2, 1, 0}, {2, 1, 0}}}) {
        o->GetTransform()->SetPosition(c.dragged);
        h.Step();
        EXPECT_EQ(o->GetTransform()->position(), c.held);
    }
    // The strip keeps its own x of 10, while the component overrides the y of 500 it was made
    // with.
    EXPECT_EQ(fixed->GetRectTransform()->anchoredPosition, (Vector2{10, 62}));
}

TEST(LayoutKeepers, TheContainerGrowsWithItsTextAndTheStateSetterSwitchesItsElement) {
    engine::testing::Harness h;
    Object *box = nullptr, *text = nullptr;
    StateSetter* setter = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        box = Object::CreateUI("Bubble", canvas);
        text = Object::CreateUI("Text", box);
        text->GetRectTransform()->sizeDelta = {200, 50};
        box->AddComponent<ContainerFitter>()->perFrame = true;
        setter = Object::CreateUI("Hint", canvas)->AddComponent<StateSetter>();
    });
    h.Step(3);
    // The box is 1.2 times as wide as its text: 200 gives 240 here and 100 gives 120 below. The
    // side margin is therefore a proportion and not a fixed number of units.
    EXPECT_NEAR(box->GetRectTransform()->sizeDelta.x, 240, 1e-3);
    EXPECT_NEAR(box->GetRectTransform()->sizeDelta.y, 150, 1e-3);
    text->GetRectTransform()->sizeDelta = {100, 10};
    h.Step();
    EXPECT_NEAR(box->GetRectTransform()->sizeDelta.x, 120, 1e-3) << "perFrame fits again";
    // With stateEnable left alone the call hides the element; set to true, the same call shows it
    // again. The second call is made on an object that is already inactive, so it cannot depend on
    // per-frame updates.
    setter->EnableOnHierarchy();
    EXPECT_FALSE(setter->GetObject()->ActiveSelf());
    setter->stateEnable = true;
    setter->EnableOnHierarchy();
    EXPECT_TRUE(setter->GetObject()->ActiveSelf());
}
