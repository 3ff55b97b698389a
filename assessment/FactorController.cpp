/*
 * Keeps a running score that answers add to and announces it once any alert has been applied.
 * Awake makes the newest keeper the shared instance, which QuestionBehaviour looks up each time it
 * scores.
 */
#include "assessment/FactorController.h"

#include "assessment/Thermometer.h"
#include "engine/core/Log.h"

namespace halden {

namespace {
engine::Ref<FactorController> instance;
}

FactorController* FactorController::Instance() { return instance.Get(); }

void FactorController::Awake() { instance = this; }

void FactorController::IncreaseFactor(const Answer& answer) {
    factor_ += answer.scoreAnswer;
    if (!answer.isCorrect) {
        Thermometer* thermometer = Thermometer::Instance();
        // The jump replaces the points just added: with a red bound of 10, a score of 4 plus 1
        // becomes 10. Later red answers only add their points.
        if (answer.answerAlertType == AnswerAlertType::Red && !redAlert) {
            redAlert = true;
            if (thermometer) factor_ = int(thermometer->thresholdRed.x);
            else engine::LogError("FactorController: red alert without a thermometer in the scene");
        } else if (answer.answerAlertType == AnswerAlertType::Orange && !orangeAlert) {
            orangeAlert = true;
            if (thermometer) factor_ = int(thermometer->thresholdOrange.x);
            else engine::LogError("FactorController: orange alert without a thermometer in the scene");
        }
    }
    OnFactorChanged.Invoke(factor_);
}

} // namespace halden
