/*
 * Runs the round from two sides: the timer's ticks arrive at OnUpdateTimer, and PlantController
 * calls ShowSucessfullyGame once its bar is full. Both ends set gameOver_ and open a screen of the
 * same SummaryController. Awake stores the instance that PlantController finds through Instance().
 */
#include "games/plant/GameControllerPlant.h"

#include "engine/ui/Text.h"
#include "games/kit/Timer.h"
#include "games/plant/PlantController.h"
#include "moods/SummaryController.h"

namespace halden {

namespace {
engine::Ref<GameControllerPlant>& Current() {
    static engine::Ref<GameControllerPlant> current;
    return current;
}
} // namespace

GameControllerPlant* GameControllerPlant::Instance() { return Current().Get(); }

void GameControllerPlant::Awake() { Current() = engine::Ref<GameControllerPlant>(this); }

void GameControllerPlant::OnEnable() {
    if (PlantController* plant = PlantController::Instance()) plant->PutState(TypePlantAction::Compost);
    if (Timer* timer = GetComponent<Timer>())
        timerConnection_ = timer->OnCalculatedTimeString.Connect([this](std::string text, float time) { OnUpdateTimer(text, time); });
}

// The handler captures this, so it is cut off while the component is disabled; OnEnable connects
// it again.
void GameControllerPlant::OnDisable() { timerConnection_.Disconnect(); }

void GameControllerPlant::ShowSucessfullyGame() {
    gameOver_ = true;
    if (SummaryController* summary = summaryController.Get()) summary->DisplaySucessful();
}

void GameControllerPlant::OnUpdateTimer(const std::string& timeString, float time) {
    if (engine::Text* text = textTimer.Get()) text->SetText(timeString);
    // A tick with 0.5 left only renews the text; one at 0 or below also ends the round.
    if (time > 0) return;
    gameOver_ = true;
    if (Timer* timer = GetComponent<Timer>()) timer->PauseTime(true);
    if (SummaryController* summary = summaryController.Get()) summary->DisplayTimeOut();
}

} // namespace halden
