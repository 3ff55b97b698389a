// The family practice through the real event system and physics: dressing the figure on stage
// with dragged icons, the badge queues, the swap of figures, the two ways of meeting the
// relatives and the rooms.

#include "games/family/CambioImagenSelecionada.h"
#include "games/family/ContainerCharacter.h"
#include "games/family/DragAndDrop/DragAndDrop.h"
#include "games/family/DragAndDrop/Drop.h"
#include "games/family/DragAndDrop/familiaresVistos.h"
#include "games/family/DragAndDrop1/DragAndDrop.h"
#include "games/family/DragAndDrop1/Drop.h"
#include "games/family/DragAndDrop1/familiaresVistos.h"
#include "games/family/FamilyAvatarHandler.h"
#include "games/family/FamilyIconDynamic.h"
#include "games/family/GameControllerFamilyFive.h"
#include "games/family/HolderFamilyBody.h"
#include "games/kit/DraggableImageEventHandler.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace halden;
using engine::Object;
using engine::Ref;
using engine::Vector2;

// The tests tell sprites apart by name alone, so a sprite that has nothing but a name is enough.
std::shared_ptr<engine::Sprite> Pic(const std::string& name) { return engine::Sprite::CreateMissing(name); }
// Gives "-" in three cases: no image, an image whose own object is hidden, or one without a
// sprite. A "-" in an expectation therefore means that nothing is drawn there, whichever of the
// three is the reason. Only the object's own active flag is read, not that of its parents.
std::string NameOf(const engine::Image* image) {
    return image && image->GetObject()->ActiveSelf() && image->sprite ? image->sprite->name() : "-";
}

// The rect is made at the origin and placed only after its pivot has moved to the middle, so x and
// y name its centre. The stage, 400 by 600 at (300, 1300), covers x from 100 to 500 and y from
// 1000 to 1600.
Object* Centered(const std::string& name, Object* parent, float x, float y, float w, float h) {
    Object* o = uitest::MakeHitRect(name, parent, 0, 0, w, h);
    o->GetRectTransform()->pivot = {0.5f, 0.5f};
    o->GetRectTransform()->anchoredPosition = {x, y};
    return o;
}

// The three part images start without a sprite, so NameOf reads "-" for each until something is
// put on.
FamilyAvatarHandler* Figure(Object* parent, const std::string& name, FamilyMember who, float x, float y) {
    Object* o = uitest::MakeRect(name, parent, x, y, 100, 200);
    auto* figure = o->AddComponent<FamilyAvatarHandler>();
    figure->memberFamily = who;
    // Each pair holds a part's object name and the address of the reference to fill. Only the
    // first entry spells out std::pair, because the element type is deduced from it and the braced
    // entries convert to that type.
    for (auto [part, ref] : {std::pair{"Hair", &figure->hair}, {"Chest", &figure->chest}, {"Pants", &figure->pants}})
        *ref = Ref<engine::Image>(uitest::MakeRect(part, o, 0, 0, 100, 200)->AddComponent<engine::Image>());
    return figure;
}

// The dressing screen: the stage at the top with the man, slots for the woman and the kid,
// icons in a row at the bottom.
struct Dressing {
    // Must stay above the pointer, which is built from it: members are initialised in the order of
    // their declaration.
    engine::testing::Harness h;
    uitest::Pointer pointer{h};
    ContainerCharacter* stage = nullptr;
    FamilyAvatarHandler* man = nullptr;
    FamilyAvatarHandler* woman = nullptr;
    HolderFamilyBody* womanSlot = nullptr;
    Object* row = nullptr;
    FamilyIconDynamic* hairIcon = nullptr;
    FamilyIcon* qualyIcon = nullptr;
    // The first pair draws the Qualy badges, the second the Mood ones. They belong to the stage
    // and not to a figure, so they show the badges of whoever stands on it.
    engine::Image *q1 = nullptr, *q2 = nullptr, *m1 = nullptr, *m2 = nullptr;

    Dressing() {
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            canvas->AddComponent<GameControllerFamilyFive>();
            Object* area = uitest::MakeRect("Area", canvas, 0, 0, 1080, 1920);
            Object* stageObject = Centered("Stage", area, 300, 1300, 400, 600);
            stage = stageObject->AddComponent<ContainerCharacter>();
            // The trigger box has the size of the hit rect, so the physics and the pointer agree
            // on where the stage is. Both are needed: a release is a pointer event, while an icon
            // dragged across is met without one.
            auto* box = stageObject->AddComponent<engine::BoxCollider2D>();
            box->size = {400, 600};
            box->isTrigger = true;
            stage->targetAvatar = Ref<engine::RectTransform>(uitest::MakeRect("Target", stageObject, 0, 0, 0, 0)->GetRectTransform());
            // The badge images start hidden and without a sprite, so a test that reads a name from
            // one proves that it was both shown and filled. They lie above y 1800, clear of the
            // points where the tests drop or release.
            auto place = [&](const char* n) {
                auto* i = uitest::MakeRect(n, area, 900, 1800, 50, 50)->AddComponent<engine::Image>();
                i->GetObject()->SetActive(false);
                return i;
            };
            q1 = place("Q1"), q2 = place("Q2"), m1 = place("M1"), m2 = place("M2");
            stage->imageQualy = Ref<engine::Image>(q1);
            stage->imageQualy1 = Ref<engine::Image>(q2);
            stage->imageMood = Ref<engine::Image>(m1);
            stage->imageMood1 = Ref<engine::Image>(m2);
            // The man starts as a child of the stage and as its avatarCharacter. The swap test
            // checks that both links change together, so the two must agree from the start.
            man = Figure(stageObject, "Man", FamilyMember::Man, 0, 0);
            stage->avatarCharacter = Ref<FamilyAvatarHandler>(man);
            // The slot covers x from 800 to 920 and y from 1100 to 1320. The stage ends at x 500,
            // so a tap on the slot cannot land on the stage.
            Object* slotObject = uitest::MakeHitRect("Slot Woman", area, 800, 1100, 120, 220);
            slotObject->AddComponent<engine::Button>();
            womanSlot = slotObject->AddComponent<HolderFamilyBody>();
            womanSlot->containerCharacter = Ref<ContainerCharacter>(stage);
            woman = Figure(slotObject, "Woman", FamilyMember::Woman, 0, 0);
            womanSlot->avatarHandler = Ref<FamilyAvatarHandler>(woman);
            // Connects the tap to the swap: the tests only touch the slot, and the button's click
            // calls ChangeAvatar.
            slotObject->GetComponent<engine::Button>()->onClick.AddListener(womanSlot, &HolderFamilyBody::ChangeAvatar);

            row = uitest::MakeRect("Row", area, 0, 100, 1080, 200);
            row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 40;
            // Builds either kind of icon with the same parts. T appears in no parameter, so it
            // can't be deduced and the calls below have to name it through operator().
            auto icon = [&]<class T>(const char* n) {
                // The position is left at zero because the row's layout group sets the icons side
                // by side. Tests ask for the icon's screen centre instead of relying on fixed
                // coordinates.
                Object* o = uitest::MakeHitRect(n, row, 0, 0, 120, 120);
                o->AddComponent<DraggableImageEventHandler>();
                auto* a = o->AddComponent<engine::BoxCollider2D>();
                a->size = {100, 100};
                a->isTrigger = true;
                T* i = o->AddComponent<T>();
                i->imageComponent = Ref<engine::Image>(o->AddComponent<engine::Image>());
                return i;
            };
            hairIcon = icon.operator()<FamilyIconDynamic>("Hair");
            // Two entries share the name "Hair" and differ in member, which is what the icon
            // chooses by. In each, the first sprite is the one the icon shows and the second the
            // one the figure wears. The kid has no entry on purpose; the swap test uses him for
            // the empty case.
            hairIcon->elementsFamily = {{"Hair", Pic("icono pelo hombre"), Pic("pelo hombre"), FamilyMember::Man},
                                        {"Hair", Pic("icono pelo mujer"), Pic("pelo mujer"), FamilyMember::Woman}};
            // This icon starts without an element, so a test that drags it has to call
            // SetCurrentElement first.
            qualyIcon = icon.operator()<FamilyIcon>("Qualy");
        });
        // Lets the scene run before a test asks where an icon is, since the row is arranged by its
        // layout group and not by the code above.
        h.Step(2);
    }
    // The 12 is the number of moves the way is divided into, so the icon travels over the screen
    // instead of jumping to the target. The three frames afterwards let the drop and the physics
    // finish before the test looks.
    void DragOnto(Object* icon, Vector2 to) { pointer.Drag(uitest::ScreenCenter(icon), to, 12); h.Step(3); }
};

TEST(FamilyDressing, AnElementIsPutOnForEveryKeywordItsNameHolds) {
    struct Case {
        const char* name;
        const char *hair, *chest, *pants, *qualy, *mood;
    };
    // The columns after the name are what hair, chest, pants, the first Qualy badge and the first
    // Mood badge must show, with "-" for nothing. One name can fill two places: "HairMood" holds
    // both "Hair" and "Mood", so the same sprite appears as hair and as a badge.
    const Case cases[] = {
        {"Hair", "x", "-", "-", "-", "-"},
        {"Chest", "-", "x", "-", "-", "-"},
        {"Pants", "-", "-", "x", "-", "-"},
        {"HairMood", "x", "-", "-", "-", "x"},
        {"Qualy Chest", "-", "x", "-", "x", "-"},
        {"hair mood", "-", "-", "-", "-", "-"},  // the keywords are case-sensitive
    };
    // Each case gets a scene of its own, because what one element puts on would still be worn in
    // the next case.
    for (const Case& c : cases) {
        Dressing d;
        d.man->PutAppropriate(c.name, Pic("x"));
        d.h.Step();
        EXPECT_EQ(NameOf(d.man->hair.Get()), c.hair) << c.name;
        EXPECT_EQ(NameOf(d.man->chest.Get()), c.chest) << c.name;
        EXPECT_EQ(NameOf(d.man->pants.Get()), c.pants) << c.name;
        EXPECT_EQ(NameOf(d.q1), c.qualy) << c.name;
        EXPECT_EQ(NameOf(d.m1), c.mood) << c.name;
    }
}

TEST(FamilyDressing, AThirdBadgePushesOutTheFirstAndTheStageShowsTheOtherTwo) {
    Dressing d;
    // The queue keeps two badges in order of arrival. After "uno" and "dos" it is full, and "tres"
    // removes "uno", which leaves "dos" in the first image and "tres" in the second. The Mood
    // images have to stay empty, as PutQualy concerns only the Qualy badges.
    for (const char* badge : {"uno", "dos", "tres"}) d.man->PutQualy(Pic(badge));
    ASSERT_EQ(d.man->sptQualy.size(), 2u);
    EXPECT_EQ(NameOf(d.q1), "dos");
    EXPECT_EQ(NameOf(d.q2), "tres");
    EXPECT_EQ(NameOf(d.m1), "-");
}

TEST(FamilyDressing, AnIconDroppedOnTheFigureOrDraggedAcrossItDressesIt) {
    for (bool drop : {true, false}) {
        Dressing d;
        // The icon's own picture and the one to be worn have different names, so finding
        // "paciente" on the stage shows that the second was passed on and not the first.
        d.qualyIcon->SetCurrentElement({"Qualy", Pic("icono"), Pic("paciente"), FamilyMember::Man});
        if (drop) {
            d.DragOnto(d.qualyIcon->GetObject(), {300, 1300});
            EXPECT_EQ(d.qualyIcon->GetObject()->Parent(), d.row) << "back home";
        } else {
            // The pointer is driven by hand here because the helper's drag ends with a release,
            // and the test has to look while the button is still down.
            engine::InputSimulator& sim = d.pointer.Sim();
            sim.PointerDown(uitest::ScreenCenter(d.qualyIcon->GetObject()));
            d.h.Step();
            // The way starts below the stage, whose lower edge is at y 1000, enters it at (300,
            // 1100), rests on its centre for two entries and leaves to the right past x 500. Two
            // frames per point give the physics time to notice the overlap before the icon moves
            // on.
            for (Vector2 p : {Vector2{300, 700}, {300, 1100}, {300, 1300}, {300, 1300}, {700, 1300}, {900, 1700}}) {
                sim.PointerMove(p);
                d.h.Step(2);
            }
            EXPECT_EQ(NameOf(d.q1), "paciente") << "dressed on the way out, before the drag ends";
            sim.PointerUp({900, 1700});
            d.h.Step(3);
        }
        EXPECT_EQ(NameOf(d.q1), "paciente") << drop;
        // One pass gives one badge, although the icon lies over the figure for several frames. If
        // each frame of contact, or the contact and the release together, counted separately, the
        // queue would hold two.
        EXPECT_EQ(d.man->sptQualy.size(), 1u) << drop;
    }
}

TEST(FamilyDressing, TheDynamicIconsFollowTheMemberOnStage) {
    Dressing d;
    // The man is on stage at the start, so the icon must already have picked his entry before
    // anything is tapped.
    EXPECT_EQ(d.hairIcon->CurrentElement().SpriteElement->name(), "pelo hombre");
    d.pointer.Tap(d.womanSlot->GetObject());
    d.pointer.Tap(d.womanSlot->GetObject());  // a second tap during the swap is ignored
    // The swap takes time, which is why the second tap can fall within it. The wait has to outlast
    // the swap, or the checks below would see it half done.
    d.h.RunFor(0.4f);
    // The exchange is checked from both sides: the references of stage and slot, and the parents
    // of the two figures. A second swap caused by the extra tap would put the man back on stage
    // and fail here.
    EXPECT_EQ(d.stage->avatarCharacter.Get(), d.woman);
    EXPECT_EQ(d.womanSlot->avatarHandler.Get(), d.man);
    EXPECT_EQ(d.woman->GetObject()->Parent(), d.stage->GetObject());
    EXPECT_EQ(d.man->GetObject()->Parent(), d.womanSlot->GetObject());
    EXPECT_EQ(GameControllerFamilyFive::CurrentMember(), FamilyMember::Woman);
    EXPECT_EQ(NameOf(d.hairIcon->imageComponent.Get()), "icono pelo mujer");
    // Dragged onto her, the icon gives her the woman's hair, and the stage draws her badges.
    d.DragOnto(d.hairIcon->GetObject(), {300, 1300});
    EXPECT_EQ(NameOf(d.woman->hair.Get()), "pelo mujer");
    // The man, now in the slot, stays bare: the icon dresses the figure on stage and not the one
    // it was first set up for.
    EXPECT_EQ(NameOf(d.man->hair.Get()), "-");
    // A member without elements gives an empty icon.
    GameControllerFamilyFive::SetCurrentMember(FamilyMember::Kid);
    // No frame passes between the change of member and these checks, so the icon may not wait for
    // an update to drop the woman's entry.
    EXPECT_EQ(d.hairIcon->CurrentElement().NameIcon, "");
    EXPECT_EQ(d.hairIcon->imageComponent->sprite, nullptr);
}

// ---- meeting the relatives ----

TEST(FamilyRelatives, ByDropARelativeOpensOnADropOnlyAndAllSeenShowTheReflection) {
    namespace A = PracticaFamilia::DragAndDrop;
    // With no relatives the list is empty, which counts as all seen, so the reflection has to
    // appear without a single drop. With two, it must wait for the second.
    for (int relatives : {0, 2}) {
        engine::testing::Harness h;
        uitest::Pointer pointer(h);
        Object *panel = nullptr, *reflection = nullptr, *card = nullptr;
        engine::Text* text = nullptr;
        std::vector<A::Drop*> drops;
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            panel = uitest::MakeRect("Panel", canvas, 0, 0, 100, 100);
            panel->SetActive(false);
            text = uitest::MakeRect("Text", canvas, 0, 0, 10, 10)->AddComponent<engine::Text>();
            reflection = uitest::MakeRect("Reflexion", canvas, 0, 0, 10, 10);
            reflection->SetActive(false);
            auto* seen = canvas->AddComponent<A::familiaresVistos>();
            seen->reflexion = Ref<Object>(reflection);
            for (int i = 0; i < relatives; ++i) {
                // The relatives cover x from 100 to 400 and from 600 to 900, with y from 1200 to
                // 1500, so the drops at (250, 1350) and (750, 1350) land on their centres.
                Object* o = uitest::MakeHitRect("Familiar " + std::to_string(i), canvas, 100 + 500 * float(i), 1200, 300, 300);
                auto* drop = o->AddComponent<A::Drop>();
                // Both relatives share one panel and one text field, and each brings its own
                // words. The content of the text thus tells which of them received the card.
                drop->panelTexto = Ref<Object>(panel);
                drop->textoCabmiar = Ref<engine::Text>(text);
                drop->textos = "texto " + std::to_string(i);
                drops.push_back(drop);
                seen->familiares.emplace_back(o);
            }
            // The card starts at (450, 150), away from the mark's (500, 200), so the position
            // check after the drop can only pass if the card was moved there.
            Object* center = uitest::MakeRect("Center", canvas, 500, 200, 10, 10);
            card = uitest::MakeHitRect("Carta", canvas, 450, 150, 100, 100);
            auto* c = card->AddComponent<A::DragAndDrop>();
            c->canvas = Ref<engine::Canvas>(canvas->GetComponent<engine::Canvas>());
            c->center = Ref<engine::Image>(center->AddComponent<engine::Image>());
        });
        h.Step();
        if (relatives == 0) {
            EXPECT_TRUE(reflection->ActiveSelf()) << "nobody to see";
            continue;
        }
        pointer.Tap(drops[0]->GetObject());
        EXPECT_FALSE(panel->ActiveSelf()) << "a tap opens nothing";
        pointer.Drag(uitest::ScreenCenter(card), {250, 1350});
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(text->text, "texto 0");
        EXPECT_TRUE(h.Log().Contains("CartaGame Object Click in Progress"));
        EXPECT_EQ(card->GetRectTransform()->anchoredPosition, (Vector2{500, 200})) << "on the centre mark";
        // The reflection is checked a frame after the drop, so that the list of relatives has had
        // a chance to be looked through. One of two seen is not enough.
        h.Step();
        EXPECT_FALSE(reflection->ActiveSelf());
        // The starting point is asked for again because the first drop has moved the card to the
        // centre mark.
        pointer.Drag(uitest::ScreenCenter(card), {750, 1350});
        h.Step();
        EXPECT_EQ(text->text, "texto 1");
        EXPECT_TRUE(reflection->ActiveSelf());
    }
}

TEST(FamilyRelatives, ByTapACardOpensOnATapOnlyAndFilledTargetsEnableContinuing) {
    namespace B = PracticaFamilia::DragAndDrop1;
    engine::testing::Harness h;
    uitest::Pointer pointer(h);
    Object *panel = nullptr, *card = nullptr;
    engine::Button* next = nullptr;
    std::vector<Object*> targets;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        panel = uitest::MakeRect("Panel", canvas, 0, 0, 100, 100);
        panel->SetActive(false);
        auto* filled = canvas->AddComponent<B::familiaresVistos>();
        for (int i = 0; i < 2; ++i) {
            // The places cover x from 100 to 400 and from 600 to 900, with y from 1400 to 1700;
            // the drags below end on their centres. They are created before the card, so the card
            // lies on top and still gets the tap when it rests on a place.
            Object* o = uitest::MakeHitRect("Puesto " + std::to_string(i), canvas, 100 + 500 * float(i), 1400, 300, 300);
            o->AddComponent<B::Drop>();
            filled->familiares.emplace_back(o);
            targets.push_back(o);
        }
        card = uitest::MakeHitRect("Tarjeta", canvas, 450, 300, 150, 150);
        auto* c = card->AddComponent<B::DragAndDrop>();
        c->canvas = Ref<engine::Canvas>(canvas->GetComponent<engine::Canvas>());
        c->panelTexto = Ref<Object>(panel);
        next = uitest::MakeHitRect("Continuar", canvas, 400, 50, 200, 100)->AddComponent<engine::Button>();
        next->interactable = false;
        filled->continuar = Ref<engine::Button>(next);
    });
    h.Step();
    pointer.Drag(uitest::ScreenCenter(card), {250, 1550});
    EXPECT_FALSE(panel->ActiveSelf()) << "a drag opens nothing";
    EXPECT_TRUE(targets[0]->GetComponent<B::Drop>()->contenido);
    EXPECT_EQ(uitest::ScreenCenter(card), (Vector2{250, 1550})) << "it stays where the drag left it";
    h.Step();
    EXPECT_FALSE(next->interactable);
    pointer.Tap(card);
    EXPECT_TRUE(panel->ActiveSelf());
    // The same card goes to the second place. The button is enabled only if the first place still
    // counts as filled after the card has left it.
    pointer.Drag(uitest::ScreenCenter(card), {750, 1550});
    h.Step();
    EXPECT_TRUE(next->interactable);
}

TEST(FamilyRooms, EachButtonShowsItsRoomAndVolverHidesThePanel) {
    engine::testing::Harness h;
    CambioImagenSelecionada* rooms = nullptr;
    engine::Image* image = nullptr;
    Object* panel = nullptr;
    h.Load([&](engine::Scene&) {
        Object* o = Object::CreateUI("Casa");
        rooms = o->AddComponent<CambioImagenSelecionada>();
        // The order matters: each method shows the sprite at its own position in this list, and
        // the cases below pair the methods with the names in the same order.
        rooms->opciones = {Pic("cocina"), Pic("comedor"), Pic("habitacion"), Pic("patio")};
        panel = Object::CreateUI("Panel", o);
        image = panel->AddComponent<engine::Image>();
        panel->SetActive(false);
        rooms->imagenActual = Ref<engine::Image>(image);
        rooms->panelHabitacion = Ref<Object>(panel);
    });
    const std::pair<void (CambioImagenSelecionada::*)(), const char*> cases[] = {
        {&CambioImagenSelecionada::ImagenCocina, "cocina"},
        {&CambioImagenSelecionada::ImagenComedor, "comedor"},
        {&CambioImagenSelecionada::ImagenHabitacion, "habitacion"},
        {&CambioImagenSelecionada::ImagenPatio, "patio"},
    };
    // The methods are called directly through member pointers, with no frames in between, so
    // showing the room and hiding the panel must both take effect within the call. Hiding it each
    // time makes the next case prove that its own method opens the panel.
    for (auto [show, room] : cases) {
        (rooms->*show)();
        EXPECT_TRUE(panel->ActiveSelf()) << room;
        EXPECT_EQ(image->sprite->name(), room);
        rooms->Volver();
        EXPECT_FALSE(panel->ActiveSelf()) << room;
    }
}

} // namespace
