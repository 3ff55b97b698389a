/*
 * Drives toggles and their group through simulated taps and direct calls, then checks the states
 * and the notices sent. ToggleScene builds three toggles, and its listeners append lines such as
 * "2 on" to a shared list, so tests can compare both what was notified and in which order. Tests
 * that act in several stages clear that list in between.
 */
#include "UiTestSupport.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
struct ToggleScene {
    std::vector<std::string> changes;  // outlives the scene
    Harness h;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;

    // The default -1 matches no index, so no toggle is switched on here. With grouped false the
    // group exists but stays without members, which lets a toggle be tested alone.
    explicit ToggleScene(bool allowSwitchOff, int initiallyOn = -1, bool grouped = true) {
        h.Load([&](Scene&) {
            Object* canvas = uitest::MakeCanvas();
            Object* block = uitest::MakeRect("Block", canvas, 0, 0, 1080, 400);
            group = block->AddComponent<ToggleGroup>();
            group->allowSwitchOff = allowSwitchOff;
            for (int i = 0; i < 3; ++i) {
                // Toggles are 200 wide and start 300 apart, at 0, 300 and 600, so a tap in the
                // middle of one cannot hit its neighbour.
                Object* o = uitest::MakeHitRect("Toggle" + std::to_string(i), block, 300.0f * float(i), 0, 200, 200);
                Object* check = uitest::MakeRect("Check", o, 50, 50, 100, 100);
                auto* t = o->AddComponent<Toggle>();
                t->graphic = Ref<Graphic>(check->AddComponent<Graphic>());
                t->targetGraphic = Ref<Graphic>(o->GetComponent<Graphic>());
                // The starting state is set before the toggle joins the group and before the
                // listener is added, so it leaves no entry in changes.
                t->SetIsOnWithoutNotify(i == initiallyOn);
                if (grouped) t->SetGroup(group);
                // The listener keeps this, so a ToggleScene must stay where it was built; i is
                // copied because the loop variable is gone by then.
                t->onValueChanged.AddListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
                toggles.push_back(t);
            }
        });
        h.Step();
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }
};
} // namespace

TEST(Toggle, ATapFlipsItAndShowsItsGraphicWhileOn) {
    ToggleScene s(true, -1, false);
    Toggle* t = s.toggles[0];
    Graphic* check = t->graphic.Get();
    EXPECT_EQ(check->Tint().a, 0);
    Pointer(s.h).Tap(t->GetObject());
    EXPECT_TRUE(t->isOn());
    // The check graphic is given ten frames to reach full alpha before it is examined.
    s.h.Step(10);
    EXPECT_EQ(check->Tint().a, 1);
    Pointer(s.h).Tap(t->GetObject());
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(s.changes, (std::vector<std::string>{"0 on", "0 off"}));
}

TEST(Toggle, SettingWithoutNotifyChangesTheValueSilently) {
    ToggleScene s(true, -1, false);
    s.toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(s.toggles[1]->isOn());
    s.toggles[1]->SetIsOn(true);
    EXPECT_TRUE(s.changes.empty()) << "no change, no notice";
    s.toggles[1]->SetIsOn(false);
    EXPECT_EQ(s.changes, (std::vector<std::string>{"1 off"}));
}

// The notice for the toggle going off comes before the one for the toggle going on. A tap on the
// only one left on is refused and sends nothing.
TEST(ToggleGroup, KeepsAtMostOneOnAndNotifiesTheOneSwitchedOff) {
    ToggleScene s(false, 0);
    Pointer p(s.h);
    p.Tap(s.toggles[2]->GetObject());
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(s.changes, (std::vector<std::string>{"0 off", "2 on"}));
    s.changes.clear();
    p.Tap(s.toggles[2]->GetObject());
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, true})) << "the last one on stays on";
    EXPECT_TRUE(s.changes.empty());
    EXPECT_EQ(s.group->Toggles().size(), 3u);
    EXPECT_EQ(s.group->GetFirstActiveToggle(), s.toggles[2]);
}

TEST(ToggleGroup, AllowingSwitchOffLetsTheLastOneGoOff) {
    ToggleScene s(true, 1);
    Pointer(s.h).Tap(s.toggles[1]->GetObject());
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(s.group->AnyTogglesOn());
}

// SetAllTogglesOff overrides the rule against an empty group, yet allowSwitchOff still reads false
// afterwards. Passing false suppresses the notices, so only "0 on" is recorded in the second half.
TEST(ToggleGroup, SwitchingAllOffNotifiesEachToggleThatWasOnEvenWhenSwitchOffIsForbidden) {
    ToggleScene s(false, 1);
    s.group->SetAllTogglesOff();
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(s.changes, (std::vector<std::string>{"1 off"}));
    EXPECT_FALSE(s.group->allowSwitchOff);
    s.changes.clear();
    s.toggles[0]->SetIsOn(true);
    s.group->SetAllTogglesOff(false);
    EXPECT_EQ(s.changes, (std::vector<std::string>{"0 on"})) << "silently when asked";
}

TEST(ToggleGroup, AGroupThatForbidsSwitchOffStartsWithItsFirstToggleOn) {
    ToggleScene s(false, -1);
    EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false}));
}

// Membership follows SetActive at once, without a frame in between. After the return only the
// count is checked, not the position in the list.
TEST(ToggleGroup, AHiddenToggleLeavesTheGroup) {
    ToggleScene s(true, -1);
    s.toggles[1]->GetObject()->SetActive(false);
    EXPECT_EQ(s.group->Toggles(), (std::vector<Toggle*>{s.toggles[0], s.toggles[2]}));
    s.toggles[1]->GetObject()->SetActive(true);
    EXPECT_EQ(s.group->Toggles().size(), 3u);
}
