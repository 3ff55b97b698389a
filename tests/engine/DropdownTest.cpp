/*
 * Drives a Dropdown both from code and by simulated taps, checking its caption, its value, its
 * change notices and the list it opens. DropdownScene builds one dropdown with three options and
 * logs each notified value in changes. Tests then call SetValue directly or let a Pointer tap the
 * dropdown, an item or empty space.
 */
#include "UiTestSupport.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::Pointer;

namespace {
struct DropdownScene {
    std::vector<int> changes;  // outlives the scene
    Harness h;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    DropdownScene() {
        h.Load([&](Scene&) {
            Object* o = uitest::MakeRect("Mes", uitest::MakeCanvas(), 100, 1500, 600, 120);
            auto* background = o->AddComponent<Image>();
            Object* label = Object::CreateUI("Label", o);
            label->GetRectTransform()->StretchToParent();
            caption = label->AddComponent<Text>();
            dropdown = o->AddComponent<Dropdown>();
            dropdown->targetGraphic = Ref<Graphic>(background);
            dropdown->captionText = Ref<Text>(caption);
            dropdown->AddOptions({"Enero", "Febrero", "Marzo"});
            // The listener captures this, so the fixture must stay at one address for as long as
            // the dropdown can notify.
            dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        });
        h.Step();
    }
    // Works only while the list is open, since the items are children of the list object and
    // nothing here checks for null.
    Object* Item(int i) const { return dropdown->ListObject()->Find("Viewport/Content")->GetChild(i); }
};
} // namespace

TEST(Dropdown, ShowsTheChosenOptionAndKeepsTheValueWithinTheOptions) {
    DropdownScene s;
    EXPECT_EQ(s.caption->text, "Enero");
    s.dropdown->SetValue(2);
    EXPECT_EQ(s.caption->text, "Marzo");
    // An index past the end is clamped to the last option: 7 becomes 2. That is already the value,
    // so no second notice follows, and changes holds a single 2 at the end.
    s.dropdown->SetValue(7);
    EXPECT_EQ(s.dropdown->value(), 2);
    s.dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(s.caption->text, "Febrero");
    EXPECT_EQ(s.changes, (std::vector<int>{2}));
}

TEST(Dropdown, ATapOpensAListOfItemsAndAnItemChoosesAndCloses) {
    DropdownScene s;
    Pointer p(s.h);
    p.Tap(s.dropdown->GetObject());
    ASSERT_TRUE(s.dropdown->IsExpanded());
    Object* content = s.dropdown->ListObject()->Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->ChildCount(), 3) << "one child per option";
    EXPECT_EQ(s.Item(1)->name, "Item 1: Febrero");
    Vector2 below = uitest::ScreenCenter(s.Item(0));
    EXPECT_LT(below.y, 1500) << "the list opens below the dropdown";
    p.Tap(s.Item(1));
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(s.dropdown->value(), 1);
    EXPECT_EQ(s.caption->text, "Febrero");
    EXPECT_EQ(s.changes, (std::vector<int>{1}));
    // One more frame passes before the lookup by name, giving the closed list and its blocker time
    // to be destroyed.
    s.h.Step();
    EXPECT_EQ(Object::FindByName("Dropdown List"), nullptr);
    EXPECT_EQ(Object::FindByName("Blocker"), nullptr);
}

TEST(Dropdown, ATapOutsideTheListClosesItWithoutAChange) {
    DropdownScene s;
    Pointer p(s.h);
    p.Tap(s.dropdown->GetObject());
    ASSERT_TRUE(s.dropdown->IsExpanded());
    p.Tap({1000, 200});
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_TRUE(s.changes.empty());
    p.Tap(s.dropdown->GetObject());
    EXPECT_TRUE(s.dropdown->IsExpanded()) << "and it opens again";
}
