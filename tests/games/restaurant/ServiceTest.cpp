// The service: orders and deliveries, payment with the tips at the patience bounds, diners
// coming and going, the score counter, the countdown and the best score with the progress.

#include "tests/games/restaurant/KitchenFixture.h"

#include "core/UserCloud.h"

namespace kitchen {
namespace {

// Valid for the default Options::menu, whose order they repeat. A test that sets its own menu
// cannot use them with Order.
constexpr int kCarne = 0, kPollo = 1, kCola = 2, kLima = 3;  // indices of the fixture's menu

std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

// Builds a fresh restaurant for each way of serving, so the money starts from zero both times.
TEST_F(Restaurant, AnOrderOfTwoColasTakesTwoColasInOneVisitOrTwoAndRefusesAThird) {
    for (bool oneVisit : {true, false}) {
        Build({.dificultyTables = 0});
        Table* table = tables[0];
        Order(table, {kCola, kCola});
        ASSERT_EQ(table->orderTable.foods, (std::vector<TypeFood>{TypeFood::Cola, TypeFood::Cola}));
        h.Step(1, 0.02f);  // the diner's first look at the gauge sets the tip
        Carry(TypeFood::Cola, StateFood::Good);
        if (oneVisit) {
            Carry(TypeFood::Cola, StateFood::Good);
            table->PlayerEntered(tray->GetObject());
            // percentage is the delivered share of the order, here 2 of 2, and pay adds up the
            // prices: 2 × 1500 = 3000.
            EXPECT_FLOAT_EQ(table->orderTable.percentage, 1.0f);
            EXPECT_EQ(table->orderTable.pay, 3000);
        } else {
            table->PlayerEntered(tray->GetObject());
            // One of two items delivered. The table remembers this between visits, so one more
            // cola completes the order.
            EXPECT_FLOAT_EQ(table->orderTable.percentage, 0.5f);
            Carry(TypeFood::Cola, StateFood::Good);
            Carry(TypeFood::Cola, StateFood::Good);
            table->PlayerEntered(tray->GetObject());
            EXPECT_FLOAT_EQ(table->orderTable.percentage, 1.0f);
            EXPECT_EQ(TrayNames(), (std::vector<std::string>{"cola_good"})) << "the third cola stays";
        }
        // Settling takes place on the table's next frame, not inside PlayerEntered, so the money
        // is checked after a step.
        h.Step(1, 0.02f);
        EXPECT_EQ(controller->moneyCollected(), 3000 + 5000) << "served above 60 %";
        EXPECT_FALSE(table->waiterCalled);
    }
}

// Each carried item is matched against what is still missing. The first cola fills the cola's
// place; the second matches nothing and stays in hand, so one of two items and 1500 are booked and
// the diner goes on waiting.
TEST_F(Restaurant, TwoColasDoNotCompleteAnOrderOfAColaAndALimeDrink) {
    Build({.dificultyTables = 0});
    Table* table = tables[0];
    Order(table, {kCola, kLima});
    Carry(TypeFood::Cola, StateFood::Good);
    Carry(TypeFood::Cola, StateFood::Good);
    table->PlayerEntered(tray->GetObject());
    EXPECT_FLOAT_EQ(table->orderTable.percentage, 0.5f);
    EXPECT_EQ(table->orderTable.pay, 1500);
    EXPECT_EQ(TrayNames(), (std::vector<std::string>{"cola_good"}));
    EXPECT_TRUE(table->waiterCalled);
}

TEST_F(Restaurant, ARawOrOvercookedEmpanadaIsRefusedAndPaysNothing) {
    Build({.dificultyTables = 0});
    Table* table = tables[0];
    // Both types are the ordered ones, so the cooking state is the sole reason for the refusal.
    // Refused items stay on the tray in their order.
    Order(table, {kCarne, kPollo});
    Carry(TypeFood::EmpanadaCarne, StateFood::Raw);
    Carry(TypeFood::EmpanadaPollo, StateFood::Overcooked);
    table->PlayerEntered(tray->GetObject());
    EXPECT_EQ(table->orderTable.pay, 0);
    EXPECT_FLOAT_EQ(table->orderTable.percentage, 0);
    EXPECT_EQ(TrayNames(), (std::vector<std::string>{"carne_raw", "pollo_over"}));
}

TEST_F(Restaurant, ATableTakesTheWaitersCookedItemsWhenHeWalksIn) {
    Build({.dificultyTables = 0});
    Table* table = tables[0];
    Order(table, {kLima});
    Carry(TypeFood::Lima, StateFood::Good);
    Carry(TypeFood::EmpanadaCarne, StateFood::Good);
    // Goes through the table's trigger rather than a direct call, so it also checks the link
    // between the area and the table.
    waiter->WalkTo(table->GetTransform()->position());
    h.RunFor(1.2f, 0.02f);
    EXPECT_EQ(TrayNames(), (std::vector<std::string>{"carne_good"}));
    // The lime drink costs 5000 and the quick service adds the 5000 tip; the cooked empanada was
    // not ordered and stays with the waiter.
    EXPECT_EQ(controller->moneyCollected(), 5000 + 5000);
}

// Served in full when the gauge shows `share` of the patience (10 s): the tip of that moment.
TEST_F(Restaurant, TheTipFollowsThePatienceLeftWhenTheOrderIsComplete) {
    // The times lie on both sides of the bounds. Of 10 s patience, 3.8 s leaves 62 % and 4.2 s
    // leaves 58 %, around the 60 % bound; 6.8 s leaves 32 % and 7.2 s leaves 28 %, around the
    // lower one.
    struct Case {
        float elapsed;
        int tip;
        const char* comment;
    };
    for (Case c : {Case{0.5f, 5000, "feliz"}, Case{3.8f, 5000, "feliz"}, Case{4.2f, 1000, "normal"}, Case{6.8f, 1000, "normal"},
                   Case{7.2f, 0, "triste"}}) {
        Build({.dificultyTables = 0});
        Table* table = tables[0];
        Order(table, {kPollo});
        // The wait comes before the delivery, because the share left when the order is completed
        // decides the tip.
        h.RunFor(c.elapsed, 0.02f);
        Carry(TypeFood::EmpanadaPollo, StateFood::Good);
        table->PlayerEntered(tray->GetObject());
        h.Step(1, 0.02f);
        // 1000 is the price of the chicken empanada; the rest is the tip.
        EXPECT_EQ(controller->moneyCollected(), 1000 + c.tip) << c.elapsed;
        EXPECT_EQ(Text(table->commentDiner->textComment), c.comment) << c.elapsed;
        EXPECT_TRUE(table->commentDiner->GetObject()->ActiveSelf());
        h.RunFor(2.1f, 0.02f);
        EXPECT_FALSE(table->commentDiner->GetObject()->ActiveSelf()) << "the comment goes after 2 s";
    }
}

// Runs once with the lime drink delivered and once with nothing, as both must end the visit
// without a tip.
TEST_F(Restaurant, ADinerWhoseGaugeEmptiesLeavesSadPayingWhatWasDeliveredWithoutTip) {
    for (bool deliveredOne : {true, false}) {
        Build({.dificultyTables = 0});
        Table* table = tables[0];
        Order(table, {kCola, kLima});
        if (deliveredOne) {
            Carry(TypeFood::Lima, StateFood::Good);
            table->PlayerEntered(tray->GetObject());
        }
        // 9.9 s and then 0.2 s look just before and just after the 10 s patience runs out.
        h.RunFor(9.9f, 0.02f);
        ASSERT_TRUE(table->waiterCalled);
        h.RunFor(0.2f, 0.02f);
        EXPECT_FALSE(table->waiterCalled);
        EXPECT_EQ(Text(table->commentDiner->textComment), "triste");
        // The delivered lime drink is still charged at its 5000, while the missing cola costs
        // nothing. The pop-up appears even for $0.
        EXPECT_EQ(controller->moneyCollected(), deliveredOne ? 5000 : 0);
        EXPECT_EQ(Text(popUp->textMoney), deliveredOne ? "$5000" : "$0");
        EXPECT_FALSE(table->orderInfoContainer->ActiveSelf());
        EXPECT_FLOAT_EQ(table->timeStress, table->bufferTimeStress) << "patience refilled for the next diner";
    }
}

// The difference is spread over 60 frames in whole steps. 50 / 60 rounds down to 0, so the text
// stands still and jumps to the exact score at the end.
TEST_F(Restaurant, TheCounterCountsToTheExactScoreAndASmallDifferenceJumpsAfterSixtyFrames) {
    Build({.tables = 0});
    score->ShowScoreProgressive(0, 50);
    for (int i = 0; i < 59; ++i) {
        h.Step();
        ASSERT_EQ(Text(score->textMoney), "0") << i;
    }
    h.Step(2);
    EXPECT_EQ(Text(score->textMoney), "50");
    score->prefix = "$";
    score->ShowScoreProgressive(50, 6050);
    // 6000 / 60 gives 100 per step. One step at the call and 30 more make 50 + 31 × 100 = 3150.
    h.Step(30);  // the first step shows at once, then one per frame
    EXPECT_EQ(Text(score->textMoney), "$3150");
    // 70 frames in all are more than the count needs, so this also checks that it stops at the
    // target.
    h.Step(40);
    EXPECT_EQ(Text(score->textMoney), "$6050");
}

// The controller's total changes at once and the visible counter about two seconds later, so code
// that needs the amount must read moneyCollected and not the text.
TEST_F(Restaurant, TheMoneyPopUpFliesToTheCounterThenTheCounterCounts) {
    Build({.tables = 0});
    controller->AddMoney(6000, cola->GetObject());
    EXPECT_EQ(controller->moneyCollected(), 6000) << "booked at once";
    EXPECT_EQ(Text(popUp->textMoney), "$6000");
    h.RunFor(1.9f);
    EXPECT_EQ(Text(score->textMoney), "") << "counting starts when the pop-up is gone";
    h.RunFor(0.2f);
    // 60 frames of 100 reach 6000, with two to spare.
    h.Step(62);
    EXPECT_EQ(Text(score->textMoney), "6000");
    // The pop-up ends shrunk to nothing, so it is invisible though it was not switched off here.
    EXPECT_NEAR(popUp->GetTransform()->localScale().x, 0, 1e-4);
}

TEST_F(Restaurant, DinersWalkInOrderAndLeaveAndWithOneTableTheNextComesThreeSecondsLater) {
    Build({.tables = 1, .diners = 2});
    Diner* first = diners[0];
    // Build's single frame is enough to send the first diner in, with his table already assigned.
    EXPECT_TRUE(first->GetObject()->ActiveSelf());
    EXPECT_EQ(first->myTable.Get(), tables[0]);
    h.RunFor(1.1f, 0.02f);
    Table* table = tables[0];
    ASSERT_TRUE(table->waiterCalled);
    // No order is forced here: the table draws its own size, which has to fit the four picture
    // slots.
    const size_t ordered = table->orderTable.foods.size();
    EXPECT_GE(ordered, 1u);
    EXPECT_LE(ordered, 4u);

    // The seat is freed when the diner has walked out, not when he gets up. That keeps the next
    // one from being sent to a seat still in use.
    table->DinerLeft();  // as when the gauge runs out
    // The first search still finds the leaving diner's seat taken: no one else yet.
    EXPECT_FALSE(diners[1]->GetObject()->ActiveSelf());
    h.RunFor(1.1f, 0.02f);
    EXPECT_FALSE(first->GetObject()->ActiveSelf()) << "walked out and hidden";
    EXPECT_FALSE(table->transformsSeats[0].held);
    // Now 1.1 + 1.7 = 2.8 s after he left. The 0.4 s below makes 3.2 s, past the three-second
    // wait.
    h.RunFor(1.7f, 0.02f);
    EXPECT_FALSE(first->GetObject()->ActiveSelf() || diners[1]->GetObject()->ActiveSelf());
    h.RunFor(0.4f, 0.02f);
    // The search goes through the list from its start, so the hidden first diner is chosen again
    // before the second.
    EXPECT_TRUE(first->GetObject()->ActiveSelf()) << "the first available diner, three seconds later";
    EXPECT_EQ(first->myTable.Get(), table);
}

// The countdown of 0.5 s ends in the middle of the walk of about a second, so the diner arrives
// when the game is already over.
TEST_F(Restaurant, WhenTheCountdownEndsADinerStillWalkingInSitsDownOrdersNothingAndStays) {
    Build({.tables = 1, .diners = 2, .countdown = 0.5f});
    h.RunFor(1.5f, 0.02f);
    EXPECT_TRUE(controller->gameOver);
    EXPECT_TRUE(controller->panelGameOver->ActiveSelf());
    EXPECT_FALSE(tables[0]->waiterCalled);
    EXPECT_TRUE(tables[0]->orderTable.foods.empty());
    EXPECT_TRUE(diners[0]->GetObject()->ActiveSelf());
    // Zero exactly: the walk ends by placing him on the seat, not merely near it.
    EXPECT_EQ((diners[0]->GetTransform()->position() - tables[0]->transformsSeats[0].seatTransform->position()).Magnitude(), 0);
    EXPECT_EQ(Text(controller->textTime), "00");
}

TEST_F(Restaurant, AtGameOverWaitingDinersSettleWithTheTipOfTheMomentAndTheTextsFollow) {
    // Two tables and three diners leave one diner over, to show that no one follows once time is
    // up.
    Build({.tables = 2, .diners = 3, .dificultyTables = 2, .countdown = 3});
    h.RunFor(1.2f, 0.02f);
    ASSERT_TRUE(tables[0]->waiterCalled && tables[1]->waiterCalled);
    h.RunFor(1.8f, 0.02f);
    ASSERT_TRUE(controller->gameOver);
    // Game over is raised first; the tables settle on the frame after it.
    h.Step(1, 0.02f);
    // Both diners still had 80 % of their patience: each leaves the 5000 tip.
    EXPECT_FALSE(tables[0]->GetObject()->ActiveSelf() || tables[1]->GetObject()->ActiveSelf()) << "settled tables hide";
    EXPECT_EQ(controller->moneyCollected(), 10000);
    EXPECT_EQ(Text(controller->textScoreGameOver), "$10000");
    // Each settling compares the new total with the best so far and shows the old best before
    // storing. The first makes 5000 the best; the second shows that 5000 and then stores 10000.
    EXPECT_EQ(Text(controller->textMaxScoreGameOver), "$5000") << "the best before the last settling";
    EXPECT_EQ(platform::SettingsStore::Instance().GetInt(kBestScoreKey), 10000);
    EXPECT_FALSE(diners[2]->GetObject()->ActiveSelf()) << "no one comes in after the countdown";
}

// Records the raises; the real one counts only while the key is not stored yet.
class RecordingCloud : public UserCloud {
public:
    std::vector<std::string> raises;
    // Returns a future that is already completed, so a caller never waits on it.
    engine::Future<float> TrySelectPercentage(const std::string&) override { return engine::Future<float>::FromResult(0.0f); }
    void UpdatePercentage(const std::string& key, TypePercentageApp type) override {
        raises.push_back(key + (platform::SettingsStore::Instance().HasKey(key) ? " stored" : " new") +
                         (type == TypePercentageApp::TrainingAbilities ? " training" : " other"));
    }
    void UpdateIntenseEmotion(const std::string&) override {}
};

TEST_F(Restaurant, ANewBestScoreIsStoredAfterTheRaiseAndTheOldBestShowsAtTheFirstCall) {
    RecordingCloud cloud;
    UserCloud::SetInstance(&cloud);
    // A score equal to the best is no record: 0 with nothing stored must neither raise nor create
    // the key.
    struct Case {
        int stored;  // -1: none yet
        int score;
        bool record;
    };
    for (Case c : {Case{-1, 0, false}, Case{-1, 4000, true}, Case{4000, 3000, false}, Case{4000, 9000, true}}) {
        cloud.raises.clear();
        auto& store = platform::SettingsStore::Instance();
        (void)store.DeleteKey(kBestScoreKey);
        // Written before Build, because the controller reads its best score while the scene starts
        // up.
        if (c.stored >= 0) (void)store.SetInt(kBestScoreKey, c.stored);
        Build({.tables = 0});
        // No stored score counts as a best of 0, since max(-1, 0) = 0.
        const int best = std::max(c.stored, 0);
        EXPECT_EQ(controller->maxScore, best);
        controller->CompareMaxScore(c.score, controller->maxScore);
        // The text shows the best from before this call even when the score beats it: with 4000
        // stored and a score of 9000 it still says "$4000".
        EXPECT_EQ(Text(controller->textMaxScoreGameOver), "$" + std::to_string(best));
        if (c.record) {
            // " stored" or " new" describes the key before this score was written, so a first
            // record must say " new".
            EXPECT_EQ(cloud.raises, (std::vector<std::string>{std::string(kBestScoreKey) + (c.stored >= 0 ? " stored" : " new") + " training"}));
            EXPECT_EQ(store.GetInt(kBestScoreKey), c.score);
        } else {
            EXPECT_TRUE(cloud.raises.empty()) << c.score;
            EXPECT_EQ(store.HasKey(kBestScoreKey), c.stored >= 0);
        }
        // The same score again (a table settling after the countdown with $0) changes nothing.
        cloud.raises.clear();
        // maxScore has been updated by now, so the same 9000 is no longer higher and the text
        // catches up to "$9000". After the lower score of 3000 it stays at "$4000".
        controller->CompareMaxScore(c.score, controller->maxScore);
        EXPECT_TRUE(cloud.raises.empty());
        EXPECT_EQ(Text(controller->textMaxScoreGameOver), "$" + std::to_string(std::max(best, c.score)));
    }
    // cloud is a local variable, so it must be unregistered before the test returns and the
    // pointer dangles.
    UserCloud::SetInstance(nullptr);
}

} // namespace
} // namespace kitchen
