// The restaurant played from the home menu by a scripted waiter, tapping the kitchen and the
// tables at their places on the screen: a whole shift to a known score, the best score kept
// and the training-abilities progress raised by the first record only; and the roulette.

#include "app/scenes/RestaurantScene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "games/kit/Roulette.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/Fryer.h"
#include "games/restaurant/Table.h"
#include "games/restaurant/Tray.h"
#include "platform/content/Content.h"
#include "platform/system/Random.h"
#include "tests/journey/Journey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace halden;
using engine::Object;
using engine::Vector3;
using journey::Shown;

namespace {

std::string PathOf(const Object* o) {
    std::string path = o->name;
    for (const Object* p = o->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

class RestaurantJourney : public journey::Device {
protected:
    void SetUp() override {
        Device::SetUp();
        SignUpEarlier("Lucía");
        StartApp(scenes::Start);
        ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    }

    // ---- the scripted waiter ----

    AdminGameController* Game() const { return AdminGameController::Instance(); }
    Tray* TrayOf() const {
        Object* w = Object::FindByName("Restaurant/Waiter");
        return w ? w->GetComponent<Tray>() : nullptr;
    }
    Object* At(const std::string& name) const { return Object::FindByName("Restaurant/" + name); }
    bool Over() const { return !Game() || Game()->gameOver; }

    void TapWorld(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        nlohmann::json answer = Do("tap-at " + std::to_string(s.x) + " " + std::to_string(s.y));
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    }
    void TapThing(const std::string& name) { TapWorld(At(name)->GetTransform()->position()); }
    // Frames until `done` or `seconds` of game time.
    bool Play(float seconds, const std::function<bool()>& done = [] { return false; }) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            app->Step();
        }
        return done();
    }

    // The first waiting table with an item still to bring, and that item.
    Table* NextOrder(TypeFood* wanted) const {
        for (int i = 1; i <= restaurant::kTables; ++i) {
            Object* o = At("Table " + std::to_string(i));
            auto* table = o ? o->GetComponent<Table>() : nullptr;
            if (!table || !table->waiterCalled) continue;
            for (size_t s = 0; s < table->orderTable.foods.size(); ++s)
                if (table->orderInfo[s]->GetObject()->ActiveSelf()) {
                    *wanted = table->orderTable.foods[s];
                    return table;
                }
        }
        return nullptr;
    }

    // One item at a time: fetch it (frying empanadas until cooked), then walk into its table.
    void Serve() {
        static const char* stations[] = {"Carne", "Pollo", "Cola", "Lima"};
        while (!Over()) {
            TypeFood wanted{};
            Table* table = NextOrder(&wanted);
            if (!table) {
                Play(0.5f);
                continue;
            }
            Tray* tray = TrayOf();
            TapThing(stations[int(wanted)]);
            if (!Play(2, [&] { return !tray->foodsInTray.empty() || Over(); }) || Over()) break;
            if (wanted == TypeFood::EmpanadaCarne || wanted == TypeFood::EmpanadaPollo) {
                TapThing("Fryer");
                Play(2, [&] { return tray->foodsInTray.empty(); });
                TapWorld({2.5f, 3.4f, 0});  // a step back from the fryer while it cooks
                Play(4.5f);
                TapThing("Fryer");
                Play(2, [&] { return !tray->foodsInTray.empty() || Over(); });
            }
            if (Over()) break;
            if (!table->waiterCalled) {  // the diner left meanwhile: into the bin
                TapThing("Bin");
                Play(2, [&] { return tray->foodsInTray.empty(); });
                continue;
            }
            TapWorld(table->GetTransform()->position());
            Play(1.5f);
            if (!tray->foodsInTray.empty()) {
                TapThing("Bin");
                Play(2, [&] { return tray->foodsInTray.empty(); });
            }
        }
        Play(3);  // the last tables settle, the pop-ups and the counter end
    }

    float TrainingProgress() {
        auto v = CloudValue("game_users/" + CurrentUserData::CurrentGameUser()->userId + "/percentageTrainingAbilities");
        return v.is_number() ? v.get<float>() : 0;
    }
};

TEST_F(RestaurantJourney, AScriptedWaiterPlaysAShiftToAKnownScoreThatIsKeptAndRaisesTheProgressOnce) {
    platform::Random::Seed(2026);
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Restaurant"));
    ASSERT_TRUE(WaitForScene(scenes::Restaurant));
    ASSERT_NO_FATAL_FAILURE(Serve());

    ASSERT_TRUE(Shown("Canvas/GameOver/Card/Replay"));
    const int score = Game()->moneyCollected();
    EXPECT_EQ(score, 135000) << "the known score of this seed and this waiter";
    EXPECT_EQ(journey::TextOf("Canvas/GameOver/Card/Scores/Score/Value"), "$" + std::to_string(score));
    EXPECT_EQ(journey::TextOf("Canvas/TopBar/Money"), "$" + std::to_string(score));
    EXPECT_EQ(platform::SettingsStore::Instance().GetInt(restaurant::kBestScoreKey), score);
    ASSERT_TRUE(StepUntil([&] { return TrainingProgress() > 0; }));
    EXPECT_NEAR(TrainingProgress(), 100.0f / 31, 1e-4);

    // Another shift through the game-over screen's button: a waiter who serves nothing earns only
    // what the diners seated at the end leave; a record or not, the area is not raised again.
    Tap("Canvas/GameOver/Card/Replay");
    ASSERT_TRUE(StepUntil([&] { return Game() && !Game()->gameOver && !Shown("Canvas/GameOver"); }));
    ASSERT_TRUE(Play(restaurant::kGameSeconds + 5, [&] { return Over(); }));
    Play(3);
    EXPECT_LT(Game()->moneyCollected(), score);
    EXPECT_EQ(platform::SettingsStore::Instance().GetInt(restaurant::kBestScoreKey), score);
    EXPECT_EQ(journey::TextOf("Canvas/GameOver/Card/Scores/Best/Value"), "$" + std::to_string(score));
    Play(1);
    EXPECT_NEAR(TrainingProgress(), 100.0f / 31, 1e-4);

    Tap("Canvas/GameOver/Card/Leave");
    EXPECT_TRUE(WaitForScene(scenes::Menu));
}

TEST_F(RestaurantJourney, TheBackArrowLeavesTheGameAndTheWaiterIgnoresTheTap) {
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Restaurant"));
    ASSERT_TRUE(WaitForScene(scenes::Restaurant));
    app->RunFor(1.2f);
    const Vector3 before = TrayOf()->GetTransform()->position();
    Tap("Canvas/Back");
    app->RunFor(0.3f);
    EXPECT_EQ(TrayOf() ? TrayOf()->GetTransform()->position() : before, before);
    EXPECT_TRUE(WaitForScene(scenes::Menu));
}

TEST_F(RestaurantJourney, TheRouletteGivesOneSuggestionPerSpin) {
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Roulette"));
    ASSERT_TRUE(WaitForScene(scenes::Roulette));
    app->RunFor(0.6f);
    Tap("Canvas/Spin");
    Tap("Canvas/Spin");  // while it turns: nothing more
    app->RunFor(3.2f);
    ASSERT_TRUE(Shown("Canvas/Suggestion/Card/Activity"));
    const std::string first = journey::TextOf("Canvas/Suggestion/Card/Activity");
    const auto all = platform::Content::List("roulette.activities");
    EXPECT_NE(std::find(all.begin(), all.end(), first), all.end()) << first;
    Tap("Canvas/Suggestion/Card/Close");
    app->RunFor(2);
    EXPECT_FALSE(Shown("Canvas/Suggestion")) << "no second suggestion without a spin";
    Tap("Canvas/Wheel");
    app->RunFor(3.2f);
    EXPECT_TRUE(Shown("Canvas/Suggestion"));
}

} // namespace
