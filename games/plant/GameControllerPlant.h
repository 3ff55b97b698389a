#pragma once
// GameControllerPlant: the plant game's round (single instance of the screen, with the Timer
// countdown on the same object). When shown it asks the plant for its first need, compost, and
// follows the countdown: the time's text on the screen, and at zero the timer stops and the
// time-out screen shows, once. The success screen shows when the plant's bar is full.
//
// Neither end blocks the tools; the summary screens lie over them.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace halden {

class SummaryController;

class GameControllerPlant : public engine::Component {
public:
    GameControllerPlant() = default;
    GameControllerPlant(const GameControllerPlant& o) : Component(o), summaryController(o.summaryController), textTimer(o.textTimer) {}
    const char* TypeName() const override { return "GameControllerPlant"; }

    static GameControllerPlant* Instance();

    engine::Ref<SummaryController> summaryController;
    engine::Ref<engine::Text> textTimer;

    bool GameOver() const { return gameOver_; }
    void SetGameOver(bool value) { gameOver_ = value; }

    void ShowSucessfullyGame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool gameOver_ = false;
    engine::ScopedConnection timerConnection_;

    void OnUpdateTimer(const std::string& timeString, float time);
};

} // namespace halden
