#pragma once
// PlantController: the plant's needs and how well the student cares for it (single instance of
// the screen, on the plant together with its PlantVisualEffects).
//
//   opened          PutState(Compost) by the game controller: the first need, one second later
//   tool dropped    InvokePlantAction(type): the right tool shows the effect, adds one step to
//                   percentagePlant (OnPercentageUpdated), and one second later either draws a
//                   new need (shown one more second later, never the one just answered) or, with
//                   the bar full, shows the success screen. Until the new need is set the same
//                   tool counts again.
//
// The delayed steps are tasks of this component that end with it: a screen closed meanwhile
// leaves nothing to run on destroyed objects.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "games/plant/TypePlantAction.h"

namespace halden {

class PlantVisualEffects;

class PlantController : public engine::Component {
public:
    PlantController() = default;
    PlantController(const PlantController&) = default;
    const char* TypeName() const override { return "PlantController"; }

    static PlantController* Instance();
    // The plant is there before the game controller asks it for its first need.
    int ExecutionOrder() const override { return -10; }
    // Raised with the new percentagePlant after each correct action (shared by every plant).
    static engine::Event<float>& OnPercentageUpdated();

    float percentagePlant = 0;
    float MaxPercentage() const { return maxPercentage_; }
    void SetMaxPercentage(float value) { maxPercentage_ = value; }
    TypePlantAction CurrentState() const { return currentState_; }
    void SetCurrentState(TypePlantAction type) { currentState_ = type; }

    void InvokePlantAction(TypePlantAction type);
    // Both return at once and set the need a second later.
    void PutState(TypePlantAction type);
    void RandomState();

protected:
    void Awake() override;

private:
    float maxPercentage_ = 5;
    TypePlantAction currentState_ = TypePlantAction::Compost;

    void CheckState(TypePlantAction type);
    void UpdatePercentagePlant();
    void NewBehaviour();
    engine::Task InvokeNewBehaviour();
    engine::Task PutStateLater(TypePlantAction type);
    engine::Task RandomStateLater();
    void SetNeed(TypePlantAction type);
    PlantVisualEffects* Effects() const;
};

} // namespace halden
