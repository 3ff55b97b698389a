#pragma once
// FactorController: the score of one questionnaire screen. Each answer adds its points; the first
// flagged Red (then Orange) answer that is not the safe one lifts or lowers the score to the
// thermometer's red (orange) lower bound, once per score keeper. OnFactorChanged announces the
// score after every answer.

#include "assessment/Answer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace halden {

class FactorController : public engine::Component {
public:
    FactorController() = default;
    FactorController(const FactorController&) = default;
    const char* TypeName() const override { return "FactorController"; }
    // The thermometer subscribes in its Start; the keeper must be there by then.
    int ExecutionOrder() const override { return -20; }

    // The most recently created score keeper.
    static FactorController* Instance();

    engine::Event<int> OnFactorChanged;
    bool redAlert = false;
    bool orangeAlert = false;

    int Factor() const { return factor_; }
    void IncreaseFactor(const Answer& answer);
    // Sets the score without announcing it.
    void SetFactor(int factor) { factor_ = factor; }

protected:
    void Awake() override;

private:
    int factor_ = 0;
};

} // namespace halden
