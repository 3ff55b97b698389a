#pragma once
// QuestionWithTimer: a per-question countdown for the QuestionBehaviour of the same object. When
// the dial runs out the chosen answer is scored once (None, a wrong answer, unless a yes/no answer
// was chosen, possibly for an earlier question); moving on is left to the answer's callbacks.

#include "assessment/QuestionBehaviour.h"
#include "assessment/TimerDisplay.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace halden {

class QuestionWithTimer : public engine::Component {
public:
    QuestionWithTimer() = default;
    QuestionWithTimer(const QuestionWithTimer&) = default;
    const char* TypeName() const override { return "QuestionWithTimer"; }

    engine::Ref<TimerDisplay> timer;
    float questionsTime = 30;
    bool answerSubmittedByLackOfTime = false;

    QuestionBehaviour* q() const { return q_.Get(); }
    void UpdateQuestion();
    void SubmitAnswer();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RestartCountdown();
    engine::Ref<QuestionBehaviour> q_;
};

} // namespace halden
