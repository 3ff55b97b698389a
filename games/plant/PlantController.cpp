/*
 * Keeps the plant's current need and moves it on through delayed tasks. A tool's InvokePlantAction
 * goes to CheckState, which on a match raises percentagePlant, tells the listeners and starts the
 * wait for NewBehaviour; that either draws the next need or ends the round. SetNeed is the step
 * where both PutState and RandomState end, and it hands the need to PlantVisualEffects on the same
 * object.
 */
#include "games/plant/PlantController.h"

#include "engine/core/Object.h"
#include "games/plant/GameControllerPlant.h"
#include "games/plant/PlantVisualEffects.h"
#include "platform/system/Random.h"

namespace halden {

namespace {
engine::Ref<PlantController>& Current() {
    static engine::Ref<PlantController> current;
    return current;
}
} // namespace

PlantController* PlantController::Instance() { return Current().Get(); }

engine::Event<float>& PlantController::OnPercentageUpdated() {
    static engine::Event<float> event;
    return event;
}

void PlantController::Awake() { Current() = engine::Ref<PlantController>(this); }

PlantVisualEffects* PlantController::Effects() const { return GetComponent<PlantVisualEffects>(); }

void PlantController::PutState(TypePlantAction type) { StartTask(PutStateLater(type), engine::TaskLifetime::UntilDestroyed); }

void PlantController::RandomState() { StartTask(RandomStateLater(), engine::TaskLifetime::UntilDestroyed); }

engine::Task PlantController::PutStateLater(TypePlantAction type) {
    co_await engine::WaitForSeconds(1);
    SetNeed(type);
}

engine::Task PlantController::RandomStateLater() {
    co_await engine::WaitForSeconds(1);
    // Read after the wait, so the need excluded is the one current at this moment. With Music (2)
    // current, a drawn 2 is thrown away and drawn again.
    TypePlantAction next = currentState_;
    while (next == currentState_) next = TypePlantAction(platform::Random::Shared().RangeInt(0, kPlantActionCount));
    SetNeed(next);
}

void PlantController::SetNeed(TypePlantAction type) {
    // The need counts and its text shows from here; the picture follows a second later, because
    // UpdateSprite has a wait of its own.
    currentState_ = type;
    if (PlantVisualEffects* effects = Effects()) {
        effects->UpdateSprite(type);
        effects->ShowState(type);
    }
}

void PlantController::InvokePlantAction(TypePlantAction type) {
    // Only this call depends on the current need. The window and music effects below follow the
    // tool's type alone.
    CheckState(type);
    PlantVisualEffects* effects = Effects();
    if (!effects) return;
    if (type == TypePlantAction::Window) {
        effects->HideStateWindow();
        effects->PlayCurtains();
    } else if (type == TypePlantAction::Music) {
        effects->ShowStateMusic();
        effects->HideStateMusicFallins();
    }
}

void PlantController::CheckState(TypePlantAction type) {
    if (type != currentState_) return;
    if (PlantVisualEffects* effects = Effects()) effects->ActiveCorrectAction();
    UpdatePercentagePlant();
    StartTask(InvokeNewBehaviour(), engine::TaskLifetime::UntilDestroyed);
}

void PlantController::UpdatePercentagePlant() {
    percentagePlant += 1;
    OnPercentageUpdated().Invoke(percentagePlant);
}

engine::Task PlantController::InvokeNewBehaviour() {
    co_await engine::WaitForSeconds(1);
    NewBehaviour();
}

void PlantController::NewBehaviour() {
    // With the default maximum of 5, the fourth correct action gives 4 and draws another need; the
    // fifth gives 5 and ends the round.
    if (percentagePlant < maxPercentage_) {
        RandomState();
    } else if (GameControllerPlant* game = GameControllerPlant::Instance()) {
        game->ShowSucessfullyGame();
    }
}

} // namespace halden
