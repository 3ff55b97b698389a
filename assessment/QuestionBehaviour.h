#pragma once
// QuestionBehaviour: asks the questions of one questionnaire screen one at a time. A yes/no
// answer (and, where the question offers them, an emotion answer) turns into points for the
// screen's FactorController; after the last question the thermometer's advice for the final score
// shows in resultText and the callbacks of its range fire.
//
// With automaticSubmit, choosing a yes/no answer scores it 0.9 s later and moves on at 1.0 s
// (scaled time; nothing cancels them). answerTypeSended is not cleared between questions.

#include "assessment/Question.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace halden {

class QuestionBehaviour : public engine::Component {
public:
    QuestionBehaviour();
    QuestionBehaviour(const QuestionBehaviour&) = default;
    const char* TypeName() const override { return "QuestionBehaviour"; }

    std::vector<Question> questions;
    std::vector<Question> Questions;
    bool automaticSubmit = false;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::ToggleGroup> answerBasicBlockGrp;
    engine::Ref<engine::ToggleGroup> answerEmotionBlockGrp;
    engine::Event<> onCorrectAnswer, onWrongAnswer, onTestCompleted;
    Question currentQuestion;
    AnswerType answerTypeSended = AnswerType::None;
    int currentIndexQuestion = 0;
    bool emotionSubmited = false;

    void SetQuestions() { Questions = questions; }
    void SetQuestions(std::vector<Question> list) { Questions = std::move(list); }
    bool QuestionsAvailable() const { return !Questions.empty(); }

    void CheckNextQuestion();
    void UpdateQuestion();
    void SelectAnswer(const std::string& nameTypeAnswer);
    void SubmitAnswer();
    void SubmitAnswer(int indexAnswer);
    void ShowNextQuestion();
    void DisableTogglesBasic(engine::Toggle* toggle);
    void DisableTogglesEmotions(engine::Toggle* toggle);
    void EnableTogglesEmotions();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ResetBlocks();
    void ShowResult();
};

} // namespace halden
