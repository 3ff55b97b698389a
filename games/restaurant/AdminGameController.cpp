/*
 * Runs the restaurant's service: seats are filled through DinersHandler, money is booked, and the
 * countdown ends the game. A completed table comes back through CallNextDiner, which lets in a
 * diner while the game runs and repeats GameOver afterwards. Every GameOver run passes the money
 * through CompareMaxScore, which keeps maxScore and the stored best in step. Start needs the
 * tables, the handler and the timer to be set already, as it connects and calls them once.
 */
#include "games/restaurant/AdminGameController.h"

#include "core/TypePercentageApp.h"
#include "core/UserCloud.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "games/kit/Timer.h"
#include "games/restaurant/DinersHandler.h"
#include "games/restaurant/MoneyDisplayAdmin.h"
#include "games/restaurant/ScoreShow.h"
#include "games/restaurant/Table.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace halden {

namespace {
engine::Ref<AdminGameController>& Current() {
    static engine::Ref<AdminGameController> current;
    return current;
}
} // namespace

AdminGameController* AdminGameController::Instance() { return Current().Get(); }

void AdminGameController::Awake() {
    Current() = engine::Ref<AdminGameController>(this);
    AddMessage("CallNextDiner", &AdminGameController::CallNextDiner);
}

// Without a dataTarget the key is empty; Start then reads no stored best, and CompareMaxScore
// stores none.
std::string AdminGameController::Key() const { return dataTarget ? dataTarget->NameKey() : std::string(); }

void AdminGameController::Start() {
    auto& store = platform::SettingsStore::Instance();
    // A stored best of another type or below zero (a damaged settings file) counts as none yet;
    // it stays stored until a new record replaces it.
    if (const std::string key = Key(); !key.empty() && store.HasKey(key)) maxScore = std::max(0, store.GetInt(key));
    for (auto& ref : tablesRestaurant)
        if (Table* table = ref.Get()) table->onTableCompleted.AddListener(this, &AdminGameController::CallNextDiner);
    // Comes after the listeners are added, so no table can complete unheard.
    for (int i = 0; i < dificultyTables; ++i) CallNextDiner();
    if (Timer* t = timer.Get()) t->OnCalculatedTimeString.AddListener(this, &AdminGameController::CalculateTime);
}

void AdminGameController::CallNextDiner() {
    if (gameOver) {
        GameOver();
        return;
    }
    if (DinersHandler* handler = dinerHandler.Get()) handler->LetPassDiner();
}

Table* AdminGameController::GetEmptyTable() const {
    for (const auto& ref : tablesRestaurant) {
        Table* table = ref.Get();
        if (table && !table->transformsSeats.empty() && !table->HasSeatHeld()) return table;
    }
    return nullptr;
}

void AdminGameController::AddMoney(int amount, engine::Object* tablePos) {
    // Kept from before the booking as the counter's starting value: with 30 collected and 12
    // earned it counts from 30 to 42.
    const int previousMoney = moneyCollected_;
    moneyCollected_ += amount;
    engine::Ref<AdminGameController> self(this);
    // Holds a Ref rather than this, since the pop-up may call it after the controller is gone. The
    // end value is read only then: if 5 more were booked meanwhile, the count runs from 30 to 47.
    auto countUp = [self, previousMoney] {
        AdminGameController* c = self.Get();
        if (ScoreShow* counter = c ? c->scoreShow.Get() : nullptr) counter->ShowScoreProgressive(previousMoney, c->moneyCollected_);
    };
    MoneyDisplayAdmin* popUp = moneyDisplay.Get();
    if (!popUp || !tablePos) {
        countUp();
        return;
    }
    popUp->ShowMoneyGained(tablePos->GetTransform()->position(), amount, countUp);
}

void AdminGameController::CalculateTime(std::string strTime, float time) {
    if (engine::Text* t = textTime.Get(); t && t->text != strTime) t->text = strTime;
    if (time > 0) return;
    // Set before the steps below, so that a table settling from now on leads CallNextDiner to
    // GameOver and not to a new diner.
    gameOver = true;
    GameOver();
    LeftDiners();
    if (Timer* t = timer.Get()) t->PauseTime(true);
}

void AdminGameController::GameOver() {
    if (engine::Object* panel = panelGameOver.Get()) panel->SetActive(true);
    // maxScore is passed by value, so the panel shows the best as it stood before this run: with
    // 40 as best and 55 earned it reads $40 while maxScore becomes 55.
    CompareMaxScore(moneyCollected_, maxScore);
    if (engine::Text* t = textScoreGameOver.Get()) t->text = "$" + std::to_string(moneyCollected_);
    // From here GetEmptyTable finds nothing. Only the references go: the tables keep their
    // listeners, so one that settles later still reaches CallNextDiner.
    tablesRestaurant.clear();
    StopAllTasks();
}

void AdminGameController::LeftDiners() {
    if (DinersHandler* handler = dinerHandler.Get()) handler->LetPassDiner();
    tablesRestaurant.clear();
}

void AdminGameController::CompareMaxScore(int scorePlaying, int maxScoreBefore) {
    // Only a strictly higher score counts, so repeated GameOver runs with the same money store
    // nothing new.
    if (maxScore < scorePlaying) {
        const std::string key = Key();
        if (key.empty()) {
            engine::LogError("La llave esta vacia " + GetObject()->name);
        } else {
            // The raise first: it counts only while the key does not exist yet.
            if (UserCloud* cloud = UserCloud::Instance()) cloud->UpdatePercentage(key, TypePercentageApp::TrainingAbilities);
            else engine::LogError("No cloud user database to raise the progress of " + key);
            if (auto stored = platform::SettingsStore::Instance().SetInt(key, scorePlaying); !stored.Ok())
                engine::LogError("The best score could not be stored: " + stored.ErrorText());
        }
        // Raised even when there is no key or storing failed; the record then holds for this
        // controller only.
        maxScore = scorePlaying;
    }
    if (engine::Text* t = textMaxScoreGameOver.Get()) t->text = "$" + std::to_string(maxScoreBefore);
}

} // namespace halden
