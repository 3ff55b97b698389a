// The sadness sorting game: writing moments into cards and dragging the cards into drawers,
// through the real event system, the real physics and the tweens.

#include "games/kit/DraggableImageEventHandler.h"
#include "games/sadness/DragAttendantSadness.h"
#include "games/sadness/SpawnerElementSadnessModule.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace halden;
using engine::Object;
using engine::Ref;
using engine::Vector2;

// Moves the pivot to the middle, so that x and y name the centre of the rectangle and not a
// corner. The drawers' colliders and the drop points below are worked out from these centres.
Object* Centered(const std::string& name, Object* parent, float x, float y, float w, float h) {
    Object* o = uitest::MakeHitRect(name, parent, 0, 0, w, h);
    o->GetRectTransform()->pivot = {0.5f, 0.5f};
    o->GetRectTransform()->anchoredPosition = {x, y};
    return o;
}

struct Board {
    engine::testing::Harness h;
    // Built from the harness, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    uitest::Pointer pointer{h};
    Object* canvas = nullptr;
    Object* list = nullptr;
    engine::InputField* field = nullptr;
    engine::Button* add = nullptr;
    SpawnerElementSadnessModule* spawner = nullptr;

    Board() {
        h.Load([&](engine::Scene&) {
            canvas = uitest::MakeCanvas();
            list = uitest::MakeRect("List", canvas, 20, 200, 500, 1400);
            list->AddComponent<engine::VerticalLayoutGroup>()->spacing = 20;
            field = Centered("Field", canvas, 300, 1800, 500, 100)->AddComponent<engine::InputField>();
            add = Centered("Add", canvas, 800, 1800, 200, 100)->AddComponent<engine::Button>();
            // Two drawers that overlap at x 820..880, and a third one apart.
            for (auto [name, x, y] : {std::tuple{"Cajon A", 700.0f, 1200.0f}, {"Cajon B", 1000.0f, 1200.0f}, {"Cajon C", 850.0f, 500.0f}}) {
                // At a width of 360 each drawer reaches 180 to either side: A covers x 520 to 880
                // and B 820 to 1180. C covers x 670 to 1030 and y 350 to 650, well below both.
                auto* area = Centered(name, canvas, x, y, 360, 300)->AddComponent<engine::BoxCollider2D>();
                area->size = {360, 300};
                area->isTrigger = true;
            }
            Object* holder = uitest::MakeRect("Templates", canvas, 0, 0, 10, 10);
            // The parent hides the template while the card's own active flag stays on, so a copy
            // put into the visible list can show without being switched on.
            holder->SetActive(false);
            Object* card = uitest::MakeHitRect("Moment", holder, 0, 0, 400, 120);
            uitest::MakeRect("Text", card, 0, 0, 400, 120)->AddComponent<engine::Text>();
            card->AddComponent<DraggableImageEventHandler>();
            card->AddComponent<DragAttendantSadness>()->canvasParent = Ref<Object>(canvas);
            auto* area = card->AddComponent<engine::BoxCollider2D>();
            // Smaller than the card's picture of 400 by 120. What the card touches is decided by
            // this area, so part of the picture may lie over a drawer that does not count.
            area->size = {100, 60};
            area->isTrigger = true;
            spawner = canvas->AddComponent<SpawnerElementSadnessModule>();
            spawner->cardTemplate = Ref<Object>(card);
            spawner->contentLayout = Ref<Object>(list);
            spawner->btnSubmitAnswer = Ref<engine::Button>(add);
            spawner->inputFieldMoment = Ref<engine::InputField>(field);
            // Ties the tap to the creation of a card, so the tests go through the button and its
            // locked state and do not call CreateElement themselves.
            add->onClick.AddListener(spawner, [](SpawnerElementSadnessModule& s) { s.CreateElement(); });
        });
        h.Step();
    }

    // Returns the top card of the list, which is the new one because the newest comes first. If
    // the tap adds nothing, the result is the card that was already on top, or null for an empty
    // list.
    Object* Write(const std::string& moment) {
        field->SetText(moment);
        pointer.Tap(add->GetObject());
        h.Step();
        return list->ChildCount() ? list->GetChild(0) : nullptr;
    }
    std::string TextOf(Object* card) const { return card->GetComponentInChildren<engine::Text>()->text; }
};

TEST(SadnessSorting, TheAddButtonWorksOnlyWithTextAndTheNewestCardComesFirst) {
    Board b;
    EXPECT_FALSE(b.add->interactable);
    // A tap on a locked button must have no effect, so the list stays empty.
    b.pointer.Tap(b.add->GetObject());
    EXPECT_EQ(b.list->ChildCount(), 0);
    b.field->SetText("a");
    // No frame runs between setting the text and this check: the button has to react to the change
    // itself.
    EXPECT_TRUE(b.add->interactable);
    b.Write("Extraño a mi abuela 👵");
    // Creating the card empties the field, and that locks the button again until something is
    // written.
    EXPECT_EQ(b.field->text(), "");
    EXPECT_FALSE(b.add->interactable);
    b.Write("Me fue mal en el parcial");
    // Stops the test on a wrong count, because the next lines ask for the children 0 and 1.
    ASSERT_EQ(b.list->ChildCount(), 2);
    EXPECT_EQ(b.TextOf(b.list->GetChild(0)), "Me fue mal en el parcial");
    EXPECT_EQ(b.TextOf(b.list->GetChild(1)), "Extraño a mi abuela 👵");
}

TEST(SadnessSorting, ACardGoesIntoExactlyOneDrawerAndBackToTheListOtherwise) {
    struct Case {
        const char* where;
        Vector2 drop;
        const char* parent;
        float scale;
    };
    // The drop points follow from the drawers' places: (850, 520) lies inside C alone, (850, 1200)
    // in the strip that A and B share, and (300, 1750) outside all three. A drawer shrinks its
    // card to 0.6; in the list it has full size.
    const Case cases[] = {
        {"one drawer", {850, 520}, "Cajon C", 0.6f},
        {"two drawers", {850, 1200}, "List", 1},
        {"nothing", {300, 1750}, "List", 1},
    };
    for (const Case& c : cases) {
        // A new board for each case, since a card left in a drawer would change what the next one
        // touches.
        Board b;
        Object* card = b.Write("Discutí con mi mejor amiga");
        b.pointer.Drag(uitest::ScreenCenter(card), c.drop, 12);
        // Gives the tweens time to finish, so the parent and the scale are read at rest.
        b.h.RunFor(0.5f);
        EXPECT_EQ(card->Parent()->name, c.parent) << c.where;
        EXPECT_NEAR(card->GetTransform()->localScale().x, c.scale, 1e-4) << c.where;
    }
}

TEST(SadnessSorting, ACardOverAnotherCardInTheDrawerGoesBackAndOneDraggedOutGrowsBack) {
    Board b;
    Object* first = b.Write("Primera");
    b.pointer.Drag(uitest::ScreenCenter(first), {850, 520}, 12);
    b.h.RunFor(0.5f);
    // The rest of the test needs this card in the drawer, so it ends here if the card is not.
    ASSERT_EQ(first->Parent()->name, "Cajon C");
    Object* second = b.Write("Segunda");
    b.pointer.Drag(uitest::ScreenCenter(second), {850, 520}, 12);  // onto the drawer and the first card
    b.h.RunFor(0.5f);
    EXPECT_EQ(second->Parent()->name, "List");

    // The first card out of the drawer: full size while dragged, then home to the list.
    engine::InputSimulator& sim = b.pointer.Sim();
    // Pressed, moved and released by hand instead of with Drag, because the card has to be checked
    // while it is still held.
    sim.PointerDown(uitest::ScreenCenter(first));
    b.h.Step();
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of a tenth of the way with a frame after each, so that the drag and the
        // physics follow the path. The last one ends exactly at (300, 900), clear of the drawers.
        sim.PointerMove(Vector2::Lerp({850, 520}, {300, 900}, float(i) / 10));
        b.h.Step();
    }
    b.h.RunFor(0.5f);
    // While it is held the card hangs on the canvas, not on the drawer it came from, and has grown
    // from 0.6 back to 1.
    EXPECT_EQ(first->Parent(), b.canvas);
    EXPECT_NEAR(first->GetTransform()->localScale().x, 1, 1e-4);
    sim.PointerUp({300, 900});
    b.h.Step();
    EXPECT_EQ(first->Parent()->name, "List") << "it returns to the container it had when last shown";
}

} // namespace
