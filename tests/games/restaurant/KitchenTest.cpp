// The kitchen: cooking by time, prices, the stations with their tap and refill, the fryer with
// full and free hands, the bin, and the waiter's walk (a tap on the interface does not move it).

#include "tests/games/restaurant/KitchenFixture.h"

#include "engine/ui/Button.h"

namespace kitchen {
namespace {

// The cases share one restaurant, so each starts by resetting the tray: the item taken out in the
// case before is still in a hand.
TEST_F(Restaurant, AnEmpanadaInTheFryerIsRawAtThreeSecondsCookedAtFiveOvercookedAtNine) {
    Build({.tables = 0});
    struct Case {
        float seconds;
        StateFood state;
        const char* picture;
    };
    for (Case c : {Case{3, StateFood::Raw, "carne_raw"}, Case{5, StateFood::Good, "carne_good"}, Case{9, StateFood::Overcooked, "carne_over"}}) {
        tray->ResetTray();
        Food* f = Carry(TypeFood::EmpanadaCarne, StateFood::Raw);
        // Called directly instead of walking there, so the item fries for exactly c.seconds with
        // no walking time added.
        fryer->WaiterEntered(tray->GetObject());  // in
        ASSERT_EQ(fryer->foodToFry.Get(), f);
        h.RunFor(c.seconds, 0.02f);
        // The tray is empty now, so the same call that put the item in takes it out.
        fryer->WaiterEntered(tray->GetObject());  // out again
        EXPECT_EQ(fryer->foodToFry.Get(), nullptr);
        EXPECT_EQ(f->foodState(), c.state) << c.seconds;
        EXPECT_EQ(f->renderSprt->sprite->name(), c.picture) << c.seconds;
        // Compared again after another second, which would show a cooking clock still running in
        // the waiter's hand.
        const float kept = f->timeCooking;
        h.RunFor(1, 0.02f);
        EXPECT_FLOAT_EQ(f->timeCooking, kept) << "cooking stops once out of the fryer";
    }
}

// The start values are on timeCooking's own scale and cannot be read as seconds in the fryer:
// there 5 s already give Good and 9 s Overcooked, while a reset starts those states at 6 and
// 12.01.
TEST_F(Restaurant, AResetItemStartsAtTheBeginningOfItsStateOnTheKitchensScale) {
    Build({.tables = 0});
    struct Case {
        StateFood state;
        float start;
    };
    for (Case c : {Case{StateFood::Raw, 0}, Case{StateFood::Good, 6}, Case{StateFood::Overcooked, 12.01f}}) {
        Food* f = pool->GetFoodObject(TypeFood::EmpanadaPollo, {});
        f->defaultState = c.state;
        f->RestoreSettings();
        EXPECT_FLOAT_EQ(f->timeCooking, c.start);
        EXPECT_EQ(f->foodState(), c.state);
        // A reset also puts the item away, inactive and under the pool, so whoever takes it must
        // activate it.
        EXPECT_FALSE(f->GetObject()->ActiveSelf());
        EXPECT_EQ(f->GetObject()->Parent(), pool->GetObject());
    }
}

TEST(FoodPrice, EachItemHasItsPrice) {
    EXPECT_EQ(Food::PriceOf(TypeFood::EmpanadaCarne), 2000);
    EXPECT_EQ(Food::PriceOf(TypeFood::EmpanadaPollo), 1000);
    EXPECT_EQ(Food::PriceOf(TypeFood::Cola), 1500);
    EXPECT_EQ(Food::PriceOf(TypeFood::Lima), 5000);
    // A value with no price of its own counts as 0, so it adds nothing to a bill.
    EXPECT_EQ(Food::PriceOf(static_cast<TypeFood>(7)), 0);
}

TEST_F(Restaurant, AStationThatWasNotTappedLastHandsOutNothingEvenWithTheWaiterOnIt) {
    Build({.tables = 0});
    TapAndWalk(cola->GetObject());      // tapped: the waiter walks there and takes a cola
    ASSERT_EQ(TrayNames(), (std::vector<std::string>{"cola_good"}));
    TapAndWalk(carne->GetObject());     // takes an empanada, tray full
    // Both hands are full here and are emptied below before the walk back; otherwise a full tray
    // alone would explain why the cola stays.
    ASSERT_EQ(tray->foodsInTray.size(), 2u);
    TapWorld({0, 0, 0});
    h.RunFor(1.2f, 0.02f);
    tray->ResetTray();
    // The carne station is the last tapped; the waiter walks back onto the cola station by a tap
    // on the floor beside it, which taps nothing: the cola station hands out nothing.
    TapWorld({-3, 4.2f, 0});
    // The tapped point is 0.2 below the station's box, whose lower edge is at 5 - 0.6 = 4.4. The
    // waiter's radius of 0.4 still reaches 4.6, so he touches the box without having tapped it.
    // Two seconds cover the walk and a refill.
    h.RunFor(2, 0.02f);
    EXPECT_TRUE(tray->foodsInTray.empty());
    EXPECT_NE(cola->_food.Get(), nullptr) << "the cola still waits on its station";
}

// The waiter never leaves the box, so the second cola has to reach him through the refill and not
// through a new entry.
TEST_F(Restaurant, ATappedStationRefillsASecondLaterSoAWaiterWhoStaysTakesTwo) {
    Build({.tables = 0});
    TapAndWalk(cola->GetObject());
    EXPECT_EQ(tray->foodsInTray.size(), 1u);
    EXPECT_EQ(cola->_food.Get(), nullptr);
    // The refill comes one second after the handout, so 1.1 s covers exactly one.
    h.RunFor(1.1f, 0.02f);
    EXPECT_EQ(tray->foodsInTray.size(), 2u);
    EXPECT_TRUE(tray->leftHand.held && tray->rightHand.held);
    h.RunFor(1.1f, 0.02f);
    EXPECT_EQ(tray->foodsInTray.size(), 2u) << "no third hand";
    // The third cola is refilled but finds no free hand, so it stays visible on the station.
    ASSERT_NE(cola->_food.Get(), nullptr);
    EXPECT_TRUE(cola->_food->GetObject()->ActiveSelf());
}

TEST_F(Restaurant, AStationWithNoFreeItemWaitsAndFillsOnceOneIsBackInThePool) {
    // With a single cola in the pool, taking it leaves nothing to refill from.
    Build({.tables = 0, .foodsPerType = 1});
    TapAndWalk(cola->GetObject());
    ASSERT_EQ(tray->foodsInTray.size(), 1u);
    // If he stayed on the station he would take the returned cola at once, and the check that it
    // fills would see it empty.
    TapWorld({0, 0, 0});  // away from the station
    h.RunFor(3, 0.02f);
    EXPECT_EQ(cola->_food.Get(), nullptr) << "the only cola is on the tray";
    // Puts the cola back in the pool. The station is not told; it has to notice by itself within
    // about a second.
    tray->ResetTray();
    h.RunFor(1.1f, 0.02f);
    ASSERT_NE(cola->_food.Get(), nullptr);
    EXPECT_TRUE(cola->_food->GetObject()->ActiveSelf());
}

TEST_F(Restaurant, TheFryerWithFullHandsChangesNothingWithAFreeHandItGivesItsItem) {
    Build({.tables = 0});
    Food* frying = Carry(TypeFood::EmpanadaPollo, StateFood::Raw);
    fryer->WaiterEntered(tray->GetObject());
    ASSERT_EQ(fryer->foodToFry.Get(), frying);
    // stopCook is false while an item fries and true again once it is out.
    ASSERT_FALSE(frying->stopCook);

    Carry(TypeFood::Cola, StateFood::Good);
    Carry(TypeFood::Lima, StateFood::Good);
    // Nothing can go in because the fryer is occupied, and nothing can come out because both hands
    // are taken.
    fryer->WaiterEntered(tray->GetObject());
    EXPECT_EQ(fryer->foodToFry.Get(), frying);
    EXPECT_EQ(TrayNames(), (std::vector<std::string>{"cola_good", "lima_good"}));

    // Items fill the left hand first, so the second entry is the one in the right hand. Removing
    // it leaves the cola in the left and just the right one free.
    Food* lima = tray->foodsInTray[1].Get();
    tray->RemoveFoodOnTray(lima, pool->GetObject());
    fryer->WaiterEntered(tray->GetObject());
    EXPECT_EQ(fryer->foodToFry.Get(), nullptr);
    EXPECT_TRUE(frying->stopCook);
    ASSERT_EQ(tray->foodsInTray.size(), 2u);
    EXPECT_EQ(tray->foodsInTray[1].Get(), frying);
    // The lime drink had the right hand; the empanada takes it, not the cola's left hand.
    EXPECT_EQ(frying->GetObject()->Parent(), tray->rightHand.seatTransform->GetObject());
}

TEST_F(Restaurant, AnEmptyFryerWithAnEmptyTrayChangesNothingAndTakesTheFirstItemOtherwise) {
    Build({.tables = 0});
    // Nothing in the fryer and nothing carried: the call must simply return.
    fryer->WaiterEntered(tray->GetObject());
    EXPECT_EQ(fryer->foodToFry.Get(), nullptr);
    EXPECT_TRUE(tray->foodsInTray.empty());

    Food* first = Carry(TypeFood::Cola, StateFood::Good);  // a drink cooks like an empanada
    Carry(TypeFood::EmpanadaCarne, StateFood::Raw);
    // With two items on the tray, the one carried first goes in, though the empanada is the one
    // that needs cooking.
    fryer->WaiterEntered(tray->GetObject());
    EXPECT_EQ(fryer->foodToFry.Get(), first);
    EXPECT_EQ(first->GetObject()->Parent(), fryer->GetObject());
    EXPECT_FALSE(first->stopCook);
    EXPECT_EQ(TrayNames(), (std::vector<std::string>{"carne_raw"}));

    // Bodies without a tray are ignored.
    Object* cat = Object::Create("Gato");
    fryer->WaiterEntered(cat);
    EXPECT_EQ(fryer->foodToFry.Get(), first);
}

TEST_F(Restaurant, WalkingIntoTheFryerPutsTheEmpanadaInAndWalkingInAgainTakesItOut) {
    Build({.tables = 0});
    TapAndWalk(carne->GetObject());
    ASSERT_EQ(TrayNames(), (std::vector<std::string>{"carne_raw"}));
    TapAndWalk(fryer->GetObject());
    EXPECT_TRUE(tray->foodsInTray.empty());
    ASSERT_NE(fryer->foodToFry.Get(), nullptr);
    // He has to leave the box, as the fryer acts on entering and not on staying. The empanada
    // keeps frying meanwhile: more than 4.5 s in all, and less than 1.2 + 4.5 + 1.2 = 6.9 s, well
    // before it is overcooked.
    TapWorld({0, 0, 0});
    h.RunFor(4.5f, 0.02f);
    TapAndWalk(fryer->GetObject());
    EXPECT_EQ(TrayNames(), (std::vector<std::string>{"carne_good"}));
}

TEST_F(Restaurant, TappingTheBinAndWalkingIntoItEmptiesBothHands) {
    Build({.tables = 0});
    Food* a = Carry(TypeFood::Cola, StateFood::Good);
    Food* b = Carry(TypeFood::EmpanadaCarne, StateFood::Overcooked);
    // Walking in without tapping it first does nothing.
    waiter->WalkTo(bin->GetTransform()->position());
    // WalkTo moves him without a tap, so the bin is reached but was never chosen.
    h.RunFor(1.2f, 0.02f);
    EXPECT_EQ(tray->foodsInTray.size(), 2u);
    // Takes him out of the bin's box first, so that the tap below leads to a fresh entry.
    TapWorld({0, 0, 0});
    h.RunFor(1.2f, 0.02f);
    TapAndWalk(bin->GetObject());
    EXPECT_TRUE(tray->foodsInTray.empty());
    EXPECT_FALSE(tray->leftHand.held || tray->rightHand.held);
    // Thrown away means back in the pool and free for reuse, not destroyed.
    for (Food* f : {a, b}) {
        EXPECT_FALSE(f->GetObject()->ActiveSelf());
        EXPECT_EQ(f->GetObject()->Parent(), pool->GetObject());
    }
}

TEST_F(Restaurant, ATapOnAButtonDoesNotMoveTheWaiterATapOnTheFloorDoes) {
    Build({.tables = 0});
    Object* button = uitest::MakeHitRect("Boton", canvas, 0, 0, 1080, 300);
    button->AddComponent<engine::Button>();
    // One frame lets the new button take its place on the canvas before the tap.
    h.Step();
    const Vector3 before = WaiterAt();
    // The screen's lower edge is at y = -9.6, so -8.5 is 1.1 units or 110 pixels above it, inside
    // the button's 300 pixels.
    TapWorld({0, -8.5f, 0});  // on the button, over the floor
    h.RunFor(1.2f, 0.02f);
    EXPECT_EQ(WaiterAt(), before);
    TapWorld({0.5f, 0, 0});
    // Half a unit takes half a second, so 0.6 s is enough to arrive.
    h.RunFor(0.6f, 0.02f);
    EXPECT_NEAR(WaiterAt().x, 0.5f, 1e-3);
}

// The walk moves at one unit per second up to one unit and takes a fixed second beyond that, so a
// far target means a faster walk.
TEST_F(Restaurant, AShortWalkTakesItsLengthInSecondsALongOneOneSecond) {
    Build({.tables = 0});
    struct Case {
        Vector3 to;
        float seconds;
    };
    // The order matters: the second walk starts where the first ended, at (0.5, 0), and so goes 4
    // units straight up, which the angle check after the loop needs.
    for (Case c : {Case{{0.5f, 0, 0}, 0.5f}, Case{{0.5f, 4, 0}, 1.0f}}) {
        const Vector3 from = WaiterAt();
        TapWorld(c.to);
        // Looks 0.1 s before and 0.1 s after the expected arrival, so a walk that is too fast
        // fails as well as one that is too slow.
        h.RunFor(c.seconds - 0.1f, 0.02f);
        EXPECT_GT((WaiterAt() - c.to).Magnitude(), 0.01f) << "still walking";
        h.RunFor(0.2f, 0.02f);
        EXPECT_NEAR((WaiterAt() - c.to).Magnitude(), 0, 1e-3) << "arrived";
        (void)from;
    }
    // Facing the point of the last walk: straight up.
    EXPECT_NEAR(tray->GetTransform()->eulerAngles().z, 0, 0.5f);
}

} // namespace
} // namespace kitchen
