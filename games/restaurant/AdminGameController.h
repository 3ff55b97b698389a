#pragma once
// AdminGameController: the restaurant's service. One per screen (Instance()).
//
// Start of a game: the stored best score is read, the controller listens to every table's
// completion (before any diner does, so it calls the next diner before the leaving one walks
// out), lets `dificultyTables` diners in and follows the countdown.
//
// Each frame of the countdown shows its text; at 0 the game is over for good: the game-over
// panel shows this game's money and the best score, the tables are let go, the countdown
// stops. Tables with a waiting diner settle in the next frame, and each settling runs the
// game-over step again, so the texts and the best score follow the last money booked.
//
// Best score: a new record is stored on the device under the key of `dataTarget`; just before
// it is stored the training-abilities progress is raised, which counts only while the key does
// not exist yet (the first game that earns more than $0).

#include "core/KeyMemoryData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/restaurant/IScoreComparable.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
}

namespace halden {

class DinersHandler;
class MoneyDisplayAdmin;
class ScoreShow;
class Table;
class Timer;

class AdminGameController : public engine::Component, public IScoreComparable {
public:
    AdminGameController() = default;
    AdminGameController(const AdminGameController&) = default;
    const char* TypeName() const override { return "AdminGameController"; }
    int ExecutionOrder() const override { return -5; }

    static AdminGameController* Instance();

    std::vector<engine::Ref<Table>> tablesRestaurant;
    engine::Vector3 exit{};
    engine::Ref<DinersHandler> dinerHandler;
    float baseTime = 18;
    bool gameOver = false;
    bool limitReached = false;
    int dificultyTables = 1;
    KeyMemoryDataAsset dataTarget;
    engine::Ref<Timer> timer;
    engine::Ref<engine::Text> textTime;
    engine::Ref<MoneyDisplayAdmin> moneyDisplay;
    engine::Ref<ScoreShow> scoreShow;
    engine::Ref<engine::Object> panelGameOver;
    engine::Ref<engine::Text> textMaxScoreGameOver;
    engine::Ref<engine::Text> textScoreGameOver;
    int maxScore = 0;

    int moneyCollected() const { return moneyCollected_; }

    // Books money earned at the table whose object is `tablePos`: at once in moneyCollected, on
    // screen through the pop-up and then the counter.
    void AddMoney(int amount, engine::Object* tablePos);
    // A table none of whose seats is taken (tables without seats never), or nullptr.
    Table* GetEmptyTable() const;
    void CallNextDiner();
    void CompareMaxScore(int scorePlaying, int maxScore) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void CalculateTime(std::string strTime, float time);
    void GameOver();
    void LeftDiners();
    std::string Key() const;

    int moneyCollected_ = 0;
};

} // namespace halden
