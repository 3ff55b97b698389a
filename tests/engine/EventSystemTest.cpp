/*
 * Checks how the EventSystem turns simulated pointer input into notices: which elements a point
 * hits and in what order, and how presses, clicks, drags, drops, hover and selection reach their
 * handlers. Most tests build a small interface inside Load, attach probe components that append
 * text to a Journal, play a gesture through Pointer or InputSimulator, and compare the whole
 * journal. Comparing it whole pins the order of the notices and also shows that no extra ones
 * came. Where a probe writes to a Journal, that journal is declared before the Harness, so it is
 * destroyed after the scene.
 */
#include "UiTestSupport.h"

#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClippingArea.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/WorldPointerTarget.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
using uitest::MakeCanvas;
using uitest::MakeHitRect;
using uitest::MakeRect;
using uitest::Pointer;

namespace {

using Journal = std::vector<std::string>;

// Records the press notices it receives as "<object>.<notice>".
class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit PressProbe(Journal* j) : journal(j) {}
    PressProbe(const PressProbe&) = default;
    // Borrowed, never owned: the probe writes through this pointer without a null check, so the
    // journal has to live as long as the component.
    Journal* journal;
    void OnPointerDown(PointerEventData&) override { journal->push_back(Name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(Name() + ".up"); }
    // The click count becomes part of the text, so a single tap reads "click1" and a tap counted
    // as a double would fail the comparison.
    void OnPointerClick(PointerEventData& d) override { journal->push_back(Name() + ".click" + std::to_string(d.clickCount)); }
};

// A drag source that also takes presses and clicks (as a draggable card does).
class DragProbe : public PressProbe, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragProbe(Journal* j) : PressProbe(j) {}
    DragProbe(const DragProbe&) = default;
    bool recordEveryDrag = false;
    int drags = 0;
    Vector2 lastDragPosition;
    void OnInitializePotentialDrag(PointerEventData&) override { journal->push_back(Name() + ".initDrag"); }
    void OnBeginDrag(PointerEventData&) override { journal->push_back(Name() + ".beginDrag"); }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        lastDragPosition = d.position;
        // By default only the first drag notice is written, so expected journals do not depend on
        // how many steps a gesture takes. The counter and the last position are still updated on
        // each one.
        if (recordEveryDrag || drags == 1) journal->push_back(Name() + ".drag");
    }
    void OnEndDrag(PointerEventData&) override { journal->push_back(Name() + ".endDrag"); }
};

class DropProbe : public Component, public IDropHandler {
public:
    explicit DropProbe(Journal* j) : journal(j) {}
    DropProbe(const DropProbe&) = default;
    Journal* journal;
    void OnDrop(PointerEventData& d) override {
        // The dragged object's name is part of the entry, which proves that the event still refers
        // to the drag source when the drop arrives.
        journal->push_back(Name() + ".drop(" + (d.pointerDrag.Get() ? d.pointerDrag->name : "none") + ")");
    }
};

class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverProbe(Journal* j) : journal(j) {}
    HoverProbe(const HoverProbe&) = default;
    Journal* journal;
    void OnPointerEnter(PointerEventData&) override { journal->push_back(Name() + ".enter"); }
    void OnPointerExit(PointerEventData&) override { journal->push_back(Name() + ".exit"); }
};

class SelectProbe : public Component, public ISelectHandler, public IDeselectHandler, public IPointerDownHandler {
public:
    explicit SelectProbe(Journal* j) : journal(j) {}
    SelectProbe(const SelectProbe&) = default;
    Journal* journal;
    // The probe selects itself on press, so the selection tests rely on this handler and not on
    // the EventSystem selecting whatever was pressed.
    void OnPointerDown(PointerEventData&) override { EventSystem::Current()->SetSelectedGameObject(GetObject()); }
    void OnSelect(BaseEventData&) override { journal->push_back(Name() + ".select"); }
    void OnDeselect(BaseEventData&) override { journal->push_back(Name() + ".deselect"); }
};

// Hides its descendants outside its own rectangle, as a mask does.
class RectClip : public Component, public ClippingArea {
public:
    RectClip() = default;
    RectClip(const RectClip&) = default;
    // Tests the element's own rectangle only. Applying the answer to descendants is left to the
    // raycast.
    bool IsVisibleAt(Vector2 p) const override { return RectContainsScreenPoint(*GetRectTransform(), p); }
};

// Takes hits only on the right half of its element, as an outline-shaped button does.
class RightHalf : public Component, public RaycastFilter {
public:
    RightHalf() = default;
    RightHalf(const RightHalf&) = default;
    bool IsRaycastLocationValid(Vector2 p) const override {
        Vector2 c[4];
        GetObject()->GetComponent<Graphic>()->GetScreenCorners(c);
        // Corners 0 and 2 are opposite, so their mean x is the middle of the element. For one
        // spanning 800 to 1000 the limit is 900: x = 950 is accepted and 850 refused.
        return p.x >= (c[0].x + c[2].x) / 2;
    }
};

// Keeps the order of RaycastAll, topmost hit first, so tests can check the order as well as the
// membership.
std::vector<std::string> NamesAt(Vector2 p) {
    std::vector<std::string> names;
    for (auto& hit : EventSystem::Current()->RaycastAll(p)) names.push_back(hit.Get()->name);
    return names;
}

} // namespace

TEST(EventSystem, RaycastListsTopCanvasFirstAndLastDrawnFirstWithinACanvas) {
    Harness h;
    h.Load([](Scene&) {
        Object* low = MakeCanvas("Low", 0);
        MakeHitRect("Back", low, 0, 0, 500, 500);
        Object* front = MakeHitRect("Front", low, 100, 100, 300, 300);
        MakeHitRect("FrontChild", front, 0, 0, 100, 100);
        Object* high = MakeCanvas("High", 5);
        MakeHitRect("Popup", high, 50, 50, 200, 200);
        // Has the same sorting order as "Low" but is created after it, which settles the tie: its
        // overlay must come before everything on "Low" and still behind "High".
        Object* sameOrderLater = MakeCanvas("LowLater", 0);
        MakeHitRect("Overlay", sameOrderLater, 0, 0, 1080, 1920);
    });
    h.Step();
    // Positions are relative to the parent, so FrontChild covers 100 to 200 on screen and contains
    // this point. At 450 the popup, which ends at 250, and Front, which ends at 400, have dropped
    // out.
    EXPECT_EQ(NamesAt({150, 150}), (std::vector<std::string>{"Popup", "Overlay", "FrontChild", "Front", "Back"}));
    EXPECT_EQ(NamesAt({450, 450}), (std::vector<std::string>{"Overlay", "Back"}));
    EXPECT_EQ(NamesAt({700, 700}), (std::vector<std::string>{"Overlay"}));
}

TEST(EventSystem, HitsSkipElementsThatDoNotTakeThemMaskedOrHidden) {
    Harness h;
    Object* group = nullptr;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        MakeHitRect("Back", canvas, 0, 0, 1000, 1000);
        MakeHitRect("NoTarget", canvas, 0, 0, 1000, 1000)->GetComponent<Graphic>()->raycastTarget = false;
        group = MakeRect("Group", canvas, 0, 0, 1000, 1000);
        group->AddComponent<CanvasGroup>();
        MakeHitRect("InGroup", group, 0, 0, 1000, 1000);
        Object* viewport = MakeRect("Viewport", canvas, 0, 0, 200, 200);
        viewport->AddComponent<RectClip>();
        // Far larger than its viewport on purpose: at 100 it is visible, while at 500 the point is
        // inside the row but outside the 200 pixel viewport, so the clip alone removes it.
        MakeHitRect("Row", viewport, 0, 0, 1000, 1000);
        MakeHitRect("Hidden", canvas, 0, 0, 1000, 1000)->SetActive(false);
        MakeHitRect("Disabled", canvas, 0, 0, 1000, 1000)->GetComponent<Graphic>()->SetEnabled(false);
        MakeHitRect("Shaped", canvas, 800, 800, 200, 200)->AddComponent<RightHalf>();
    });
    h.Step();
    EXPECT_EQ(NamesAt({100, 100}), (std::vector<std::string>{"Row", "InGroup", "Back"}));
    EXPECT_EQ(NamesAt({500, 500}), (std::vector<std::string>{"InGroup", "Back"})) << "the row is clipped by its viewport there";
    // The elements beneath cover this point too, so only the first name shows whether the shaped
    // element took the hit.
    EXPECT_EQ(NamesAt({950, 900}).front(), "Shaped");
    EXPECT_EQ(NamesAt({850, 900}).front(), "InGroup") << "the hit filter refuses the left half";
    group->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(NamesAt({500, 500}), (std::vector<std::string>{"Back"}));
    group->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // blocksRaycasts is set back to true first, so this step checks the disabled state by itself,
    // apart from the flag tested above.
    group->GetComponent<CanvasGroup>()->SetEnabled(false);
    EXPECT_EQ(NamesAt({500, 500}), (std::vector<std::string>{"InGroup", "Back"})) << "a disabled group does not count";
}

TEST(EventSystem, AFullTapClicksOnceAfterDownAndUp) {
    Journal j;  // outlives the scene
    Harness h;
    Object* button = nullptr;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        button = MakeHitRect("Button", canvas, 100, 100, 300, 150);
        MakeHitRect("Label", button, 10, 10, 100, 50);  // a child without handlers passes the tap up
        button->AddComponent<PressProbe>(&j);
    });
    Pointer(h).Tap(button->FindChild("Label"));
    // The label is what the tap hits, but the notices carry the button's name because the nearest
    // ancestor with handlers receives them.
    EXPECT_EQ(j, (Journal{"Button.down", "Button.up", "Button.click1"}));
}

TEST(EventSystem, ReleasingOutsideThePressedObjectIsNoClick) {
    Journal j;  // outlives the scene
    Harness h;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        MakeHitRect("Button", canvas, 100, 100, 300, 150)->AddComponent<PressProbe>(&j);
    });
    // Pressed at the right edge and released just past it, well within the drag threshold.
    Pointer(h).Drag({398, 150}, {402, 150}, 1);
    // The button ends at x = 400, so the release at 402 is 2 pixels outside. The pressed object
    // still gets its up notice, which lets it leave its pressed state, but no click.
    EXPECT_EQ(j, (Journal{"Button.down", "Button.up"}));
}

TEST(EventSystem, ADragBeyondTheThresholdIsNotAClickAndReleasesInOrder) {
    Journal j;  // outlives the scene
    Harness h;
    Object* card = nullptr;
    Object* zone = nullptr;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        zone = MakeHitRect("Zone", canvas, 600, 600, 300, 300);
        zone->AddComponent<DropProbe>(&j);
        card = MakeHitRect("Card", canvas, 100, 100, 200, 200);
        card->AddComponent<DragProbe>(&j);
    });
    // Lets hits pass while dragged, so that the zone under it receives the drop.
    card->AddComponent<CanvasGroup>();
    // Turns the card transparent to hits for the length of the drag. The drop is delivered before
    // the end of the drag, so the flag is still off when the zone is notified and is restored
    // afterwards.
    struct PassThrough : Component, IBeginDragHandler, IEndDragHandler {
        void OnBeginDrag(PointerEventData&) override { GetComponent<CanvasGroup>()->blocksRaycasts = false; }
        void OnEndDrag(PointerEventData&) override { GetComponent<CanvasGroup>()->blocksRaycasts = true; }
    };
    card->AddComponent<PassThrough>();

    Pointer(h).Drag({200, 200}, {750, 750});
    // The source is released before the target hears of the drop, and the end of the drag comes
    // last. No click entry appears, although the card also handles clicks.
    EXPECT_EQ(j, (Journal{"Card.initDrag", "Card.down", "Card.beginDrag", "Card.drag", "Card.up", "Zone.drop(Card)", "Card.endDrag"}));
    EXPECT_EQ(card->GetComponent<DragProbe>()->lastDragPosition, (Vector2{750, 750}));
    // The drag state must be cleared on release, or the next gesture would start with a stale
    // source.
    EXPECT_EQ(EventSystem::Current()->DraggedObject(), nullptr);
}

TEST(EventSystem, MovementWithinTheThresholdStillClicks) {
    Journal j;  // outlives the scene
    Harness h;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        MakeHitRect("Card", canvas, 100, 100, 300, 300)->AddComponent<DragProbe>(&j);
    });
    // The pointer moves 8 by 4 pixels, about 8.9 in all, which is under the 10 pixels that apply
    // at a width of 1080. The card therefore gets its click and no beginDrag, even though it could
    // be dragged.
    Pointer(h).Drag({200, 200}, {208, 204}, 4);
    EXPECT_EQ(j, (Journal{"Card.initDrag", "Card.down", "Card.up", "Card.click1"}));
}

TEST(EventSystem, AParentTakesTheDragOfAChildThatOnlyClicksAndTheChildIsReleasedAtOnce) {
    Journal j;  // outlives the scene
    Harness h;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        Object* list = MakeHitRect("List", canvas, 0, 0, 1080, 1000);
        list->AddComponent<DragProbe>(&j);
        MakeHitRect("Row", list, 0, 0, 1080, 200)->AddComponent<PressProbe>(&j);
    });
    Pointer(h).Drag({500, 100}, {500, 600}, 5);
    // Press and drag are resolved separately: the row is the nearest press handler, the list the
    // nearest drag handler. Once the drag begins, the row gets its up notice at once and no click,
    // so scrolling a list does not activate the row under the finger.
    EXPECT_EQ(j, (Journal{"List.initDrag", "Row.down", "List.beginDrag", "Row.up", "List.drag", "List.endDrag"}));
}

TEST(EventSystem, TheDragThresholdScalesWithTheScreenWidth) {
    Harness h;
    Screen::SetSize(540, 960);
    // The threshold is proportional to the width: 10 pixels at 1080, so 10 * 540 / 1080 = 5 here.
    // A drag thus needs the same share of the screen at either size.
    EXPECT_FLOAT_EQ(EventSystem::Current()->DragThresholdInPixels(), 5.0f);
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(EventSystem::Current()->DragThresholdInPixels(), 10.0f);
}

TEST(EventSystem, EnterAndExitFollowThePointerAcrossNestedElements) {
    Journal j;  // outlives the scene
    Harness h;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        Object* panel = MakeHitRect("Panel", canvas, 0, 0, 500, 500);
        panel->AddComponent<HoverProbe>(&j);
        MakeHitRect("Item", panel, 0, 0, 100, 100)->AddComponent<HoverProbe>(&j);
    });
    InputSimulator sim;
    sim.PointerMove({300, 300});
    h.Step();
    // Item is a child of Panel, so moving onto it enters Item without leaving Panel. Moving back
    // gives only Item.exit, with no second Panel.enter.
    sim.PointerMove({50, 50});
    h.Step();
    sim.PointerMove({300, 300});
    h.Step();
    sim.PointerMove({800, 800});
    h.Step();
    EXPECT_EQ(j, (Journal{"Panel.enter", "Item.enter", "Item.exit", "Panel.exit"}));
}

TEST(EventSystem, PressingElsewhereTakesTheSelectionAway) {
    Journal j;  // outlives the scene
    Harness h;
    h.Load([&](Scene&) {
        Object* canvas = MakeCanvas();
        MakeHitRect("Back", canvas, 0, 0, 1080, 1920);
        MakeHitRect("Field", canvas, 100, 100, 400, 100)->AddComponent<SelectProbe>(&j);
    });
    Pointer p(h);
    p.Tap({200, 150});
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject()->name, "Field");
    // Pressing the field that is already selected must neither deselect it nor select it again,
    // which is why the journal holds one select in spite of two taps.
    p.Tap({200, 150});
    // This lands on "Back", which takes the hit but has no handler of its own. The selection is
    // cleared all the same.
    p.Tap({800, 1500});
    EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(j, (Journal{"Field.select", "Field.deselect"}));
}

TEST(EventSystem, WorldTargetsHearPressAndReleaseAndWhetherTheyWereOverTheInterface) {
    Harness h;
    h.Load([&](Scene&) { MakeHitRect("Bar", MakeCanvas(), 0, 0, 1080, 200); });
    struct Target : WorldPointerTarget {
        std::vector<std::string> calls;
        void OnWorldPointerDown(Vector2 p, bool overUI) override { calls.push_back("down " + ToString(p) + (overUI ? " ui" : "")); }
        void OnWorldPointerUp(Vector2 p, bool overUI) override { calls.push_back("up " + ToString(p) + (overUI ? " ui" : "")); }
    } target;
    // The system is given the address of a local, so the target has to be removed before the end
    // of the test, while the engine is still alive.
    EventSystem::Current()->AddWorldPointerTarget(&target);
    Pointer p(h);
    p.Tap({500, 100});
    // The bar covers y from 0 to 200: the tap at 100 is over the interface and the one at 1000 is
    // not. World targets hear both and get the difference as a flag.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUI());
    p.Tap({500, 1000});
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverUI());
    EventSystem::Current()->RemoveWorldPointerTarget(&target);
    p.Tap({500, 1000});
    // Two taps with a down and an up each make 4 calls. The third tap came after the removal and
    // must add none.
    ASSERT_EQ(target.calls.size(), 4u);
    EXPECT_EQ(target.calls[0], "down " + ToString(Vector2{500, 100}) + " ui");
    EXPECT_EQ(target.calls[3], "up " + ToString(Vector2{500, 1000}));
}

TEST(EventSystem, AHandlerThatDestroysItsObjectOnPressDoesNotBreakTheRelease) {
    Journal j;  // outlives the scene
    Harness h;
    Object* button = nullptr;
    h.Load([&](Scene&) { button = MakeHitRect("Button", MakeCanvas(), 0, 0, 500, 500); });
    struct SelfDestruct : Component, IPointerDownHandler {
        // The object is marked for destruction while its own press is being handled, so the
        // release half of the tap has to cope with a pressed object that may be gone.
        void OnPointerDown(PointerEventData&) override { Object::Destroy(GetObject()); }
    };
    button->AddComponent<SelfDestruct>();
    Pointer(h).Tap({100, 100});
    EXPECT_EQ(Object::FindByName("Button"), nullptr);
}
