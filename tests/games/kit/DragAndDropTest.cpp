// The drag-and-drop kit through the real event system: drops on the zone of the item's name, on
// another name, on nothing and where two zones overlap; the dragging layer; the group reset.

#include "games/kit/DragNDrop.h"
#include "games/kit/Draggable.h"
#include "games/kit/DraggableGroup.h"
#include "games/kit/DraggingObj.h"
#include "games/kit/DropZone.h"

#include "engine/core/Transform.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tessaro::DragAndDrop;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Journal = std::vector<std::string>;

// A canvas with an item "Llave" at (100, 100) inside a home box, zones placed by each test and
// the dragging layer on top.
struct Board {
    // Declared first because the pointer is built from it, and members are initialised in
    // declaration order.
    engine::testing::Harness h;
    uitest::Pointer pointer{h};
    Journal journal;
    Object* canvas = nullptr;
    Object* home = nullptr;
    Object* layer = nullptr;
    Draggable* item = nullptr;

    // The first name is the object's and is what the journal shows; the second is the item the
    // zone accepts. Keeping them apart lets a test give a zone any accepted name and still see
    // which zone answered.
    DropZone* AddZone(const std::string& object, const std::string& name, float x, float y) {
        Object* o = uitest::MakeHitRect(object, canvas, x, y, 200, 200);
        auto* zone = o->AddComponent<DropZone>();
        zone->itemName = name;
        // The name is captured by value because the listener runs long after this call has
        // returned. The captured this means that the board has to stay where it was built.
        zone->onItemDropped.AddListener([this, object] { journal.push_back(object + " dropped"); });
        return zone;
    }

    // The zones are added by a callback because they need the canvas, which exists only once
    // loading has begun. They also have to come before the dragging layer, which is created last
    // so that it is drawn over them.
    void Build(const std::function<void()>& zones) {
        h.Load([&](engine::Scene&) {
            canvas = uitest::MakeCanvas();
            home = uitest::MakeRect("Home", canvas, 0, 0, 400, 400);
            Object* o = uitest::MakeHitRect("Llave", home, 100, 100, 100, 100);
            item = o->AddComponent<Draggable>();
            item->itemName = "Llave";
            item->onBeginDrag.AddListener([this] { journal.push_back("begin"); });
            item->onEndDrag.AddListener([this] { journal.push_back("end"); });
            zones();
            layer = uitest::MakeRect("Dragging", canvas, 0, 0, 1080, 1920);
            layer->AddComponent<DraggingObj>();
        });
        h.Step();
    }

    Vector3 ItemAt() const { return item->GetTransform()->position(); }
};

TEST(DragAndDrop, AnItemOnTheZoneOfItsNameStaysThereAndTheZoneReportsIt) {
    Board b;
    b.Build([&] { b.AddZone("Cerradura", "Llave", 600, 1000); });
    const Vector3 home = b.ItemAt();
    // The zone is 200 wide and high with its corner at (600, 1000), so (700, 1100) is its centre.
    b.pointer.Drag(uitest::ScreenCenter(b.item->GetObject()), {700, 1100});
    // A drop that is accepted is reported by the zone alone: the item's own "end" must not appear.
    // The two outcomes can be told apart by the last line of the journal.
    EXPECT_EQ(b.journal, (Journal{"begin", "Cerradura dropped"}));
    EXPECT_EQ(b.ItemAt(), Object::FindByName("Canvas/Cerradura")->GetTransform()->position());
    EXPECT_NE(b.ItemAt(), home);
    // The item takes the zone's position but goes back under its home in the hierarchy, so being
    // placed does not change its parent.
    EXPECT_EQ(b.item->GetObject()->Parent(), b.home);
}

TEST(DragAndDrop, AnItemOnAnotherNameOrOnNothingGoesHomeAndReportsTheEndOfItsDrag) {
    for (bool onZone : {true, false}) {
        Board b;
        b.Build([&] {
            b.AddZone("Cerradura", "llave", 600, 1000);  // case matters
        });
        const Vector3 home = b.ItemAt();
        // The second point, (300, 1700), is outside the zone and also outside the home box, which
        // ends at 400 both ways. Both runs must leave the same journal and the same position.
        b.pointer.Drag(uitest::ScreenCenter(b.item->GetObject()), onZone ? Vector2{700, 1100} : Vector2{300, 1700});
        EXPECT_EQ(b.journal, (Journal{"begin", "end"})) << onZone;
        EXPECT_EQ(b.ItemAt(), home) << onZone;
        EXPECT_EQ(b.item->GetObject()->Parent(), b.home);
    }
}

TEST(DragAndDrop, WhereTwoZonesOverlapTheTopMostOneJudges) {
    for (bool matchingOnTop : {true, false}) {
        Board b;
        b.Build([&] {
            // Later children are drawn on top and hit first.
            b.AddZone("Abajo", matchingOnTop ? "Otra" : "Llave", 600, 1000);
            // This zone is shifted by 50 each way, so the two share x from 650 to 800 and y from
            // 1050 to 1200, and the drop at (720, 1120) is inside both.
            b.AddZone("Arriba", matchingOnTop ? "Llave" : "Otra", 650, 1050);
        });
        const Vector3 home = b.ItemAt();
        b.pointer.Drag(uitest::ScreenCenter(b.item->GetObject()), {720, 1120});
        if (matchingOnTop) {
            EXPECT_EQ(b.journal, (Journal{"begin", "Arriba dropped"}));
        } else {
            // The lower zone would accept the item, but it isn't asked: a refusal by the upper one
            // is final and the item goes home.
            EXPECT_EQ(b.journal, (Journal{"begin", "end"}));
            EXPECT_EQ(b.ItemAt(), home);
        }
    }
}

TEST(DragAndDrop, WhileDraggedTheItemFollowsThePointerOnTheDraggingLayer) {
    Board b;
    b.Build([] {});
    engine::InputSimulator& sim = b.pointer.Sim();
    sim.PointerDown(uitest::ScreenCenter(b.item->GetObject()));
    b.h.Step();
    sim.PointerMove({400, 800});
    b.h.Step();
    // A second move shows that the item keeps following after the drag has begun. Its position
    // equals the pointer's exactly, although it was taken by its middle, so no offset from the
    // grip is kept.
    sim.PointerMove({420, 820});
    b.h.Step();
    EXPECT_EQ(b.item->GetObject()->Parent(), b.layer);
    EXPECT_EQ(b.ItemAt(), (Vector3{420, 820, 0}));
    sim.PointerUp();
    b.h.Step();
    EXPECT_EQ(b.item->GetObject()->Parent(), b.home);
}

TEST(DraggableGroup, ListsItsItemsAndPutsThemAllBackHomeThenReportsTheReset) {
    Board b;
    DraggableGroup* group = nullptr;
    Draggable* second = nullptr;
    b.Build([&] {
        b.AddZone("Cerradura", "Llave", 600, 1000);
        b.AddZone("Buzon", "Carta", 100, 1400);
        Object* o = uitest::MakeHitRect("Carta", b.home, 250, 250, 100, 100);
        second = o->AddComponent<Draggable>();
        second->itemName = "Carta";
        // The group is put on the home box after both items are in it. The test never fills its
        // list, so the two entries checked below were found by the group itself.
        group = b.home->AddComponent<DraggableGroup>();
        group->onReset.AddListener([&] { b.journal.push_back("reset"); });
    });
    ASSERT_EQ(group->draggables.size(), 2u);
    const Vector3 homeKey = b.ItemAt();
    const Vector3 homeLetter = second->GetTransform()->position();
    b.pointer.Drag(uitest::ScreenCenter(b.item->GetObject()), {700, 1100});
    b.pointer.Drag(uitest::ScreenCenter(second->GetObject()), {200, 1500});
    // Makes sure that the letter really moved. Otherwise the check after the reset would pass
    // without the reset doing anything.
    ASSERT_NE(second->GetTransform()->position(), homeLetter);
    // Removes the lines of the two drags, so the journal afterwards holds only what the reset
    // causes. The items go back silently, with no "end" of their own.
    b.journal.clear();

    group->ResetDraggables();
    EXPECT_EQ(b.ItemAt(), homeKey);
    EXPECT_EQ(second->GetTransform()->position(), homeLetter);
    EXPECT_EQ(b.journal, (Journal{"reset"}));
}

} // namespace
