/*
 * Runs a list of questions by index: a choice is stored by SelectAnswer, scored by SubmitAnswer
 * through the shared FactorController, and ShowNextQuestion then moves the index on or shows the
 * result. Scoring and moving on are separate steps, so a caller without automaticSubmit must
 * trigger both, in that order, because scoring reads the question at the current index.
 */
#include "assessment/QuestionBehaviour.h"

#include "assessment/FactorController.h"
#include "assessment/Thermometer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace halden {

namespace {

// The toggle given as except keeps whatever state it has; it is skipped, not enabled.
void SetInteractable(engine::ToggleGroup* group, bool interactable, engine::Toggle* except = nullptr) {
    if (!group) return;
    for (engine::Toggle* t : group->Toggles())
        if (t != except) t->interactable = interactable;
}

void Reset(engine::ToggleGroup* group) {
    if (!group) return;
    // SelectAnswer forbids switching off once an answer is chosen, so it is allowed again before
    // every toggle is cleared.
    group->allowSwitchOff = true;
    for (engine::Toggle* t : group->Toggles()) t->SetIsOn(false);
    SetInteractable(group, true);
}

} // namespace

QuestionBehaviour::QuestionBehaviour() {
    // The cast picks the overload without parameters. These names must match the strings
    // SelectAnswer passes to Invoke.
    AddMessage("SubmitAnswer", static_cast<void (QuestionBehaviour::*)()>(&QuestionBehaviour::SubmitAnswer));
    AddMessage("ShowNextQuestion", &QuestionBehaviour::ShowNextQuestion);
}

void QuestionBehaviour::Awake() { SetQuestions(); }

void QuestionBehaviour::OnEnable() { CheckNextQuestion(); }

void QuestionBehaviour::CheckNextQuestion() {
    if (!QuestionsAvailable()) return;
    UpdateQuestion();
    // Emotion answers start locked for each question, until EnableTogglesEmotions is called. This
    // must follow ResetBlocks, which unlocks both groups.
    SetInteractable(answerEmotionBlockGrp.Get(), false);
}

void QuestionBehaviour::UpdateQuestion() {
    if (currentIndexQuestion < 0 || currentIndexQuestion >= int(Questions.size())) return;
    currentQuestion = Questions[size_t(currentIndexQuestion)];
    if (engine::Text* t = questionText.Get()) t->SetText(currentQuestion.question);
}

void QuestionBehaviour::SelectAnswer(const std::string& nameTypeAnswer) {
    auto type = AnswerTypeFromName(nameTypeAnswer);
    // An unknown name leaves the earlier choice in place and schedules nothing.
    if (!type) {
        engine::LogError(fmt::format("QuestionBehaviour: \"{}\" is no answer type ({})", nameTypeAnswer, Name()));
        return;
    }
    answerTypeSended = *type;
    if (engine::ToggleGroup* g = answerBasicBlockGrp.Get()) g->allowSwitchOff = false;
    if (automaticSubmit) {
        Invoke("SubmitAnswer", 0.9f);
        Invoke("ShowNextQuestion", 1.0f);
    }
}

void QuestionBehaviour::SubmitAnswer() {
    if (currentIndexQuestion < 0 || currentIndexQuestion >= int(Questions.size())) return;
    const Question& q = Questions[size_t(currentIndexQuestion)];
    FactorController* keeper = FactorController::Instance();
    // Anything but the safe type counts as wrong, including None when nothing was chosen. With a
    // question's default answers, No adds 0 points while Si and None each add 1.
    if (answerTypeSended == q.correctAnwser.typeAnswer) {
        if (keeper) keeper->IncreaseFactor(q.correctAnwser);
        onCorrectAnswer.Invoke();
    } else {
        if (keeper) keeper->IncreaseFactor(q.wrongAnwser);
        onWrongAnswer.Invoke();
    }
}

void QuestionBehaviour::SubmitAnswer(int indexAnswer) {
    if (emotionSubmited) return;
    if (currentIndexQuestion < 0 || currentIndexQuestion >= int(Questions.size())) return;
    const Question& q = Questions[size_t(currentIndexQuestion)];
    if (q.aditionalAnwsers.empty()) return;
    if (indexAnswer < 0 || indexAnswer >= int(q.aditionalAnwsers.size())) {
        engine::LogError(fmt::format("QuestionBehaviour: no emotion answer {} ({})", indexAnswer, Name()));
        return;
    }
    if (FactorController* keeper = FactorController::Instance()) keeper->IncreaseFactor(q.aditionalAnwsers[size_t(indexAnswer)]);
    // Set only after a valid index, so a rejected one can be tried again; a second emotion answer
    // to the same question is ignored.
    emotionSubmited = true;
}

void QuestionBehaviour::ShowNextQuestion() {
    ++currentIndexQuestion;
    if (currentIndexQuestion != int(Questions.size())) {
        ResetBlocks();
        CheckNextQuestion();
        return;
    }
    ShowResult();
    // Steps back onto the last question so the index stays valid: with 12 questions it goes from
    // 11 to 12, the result shows, and it returns to 11.
    --currentIndexQuestion;
}

void QuestionBehaviour::ResetBlocks() {
    Reset(answerBasicBlockGrp.Get());
    if (answerEmotionBlockGrp.Get()) {
        Reset(answerEmotionBlockGrp.Get());
        emotionSubmited = false;
    }
}

void QuestionBehaviour::ShowResult() {
    // Listeners run before the score is read and before the advice is written, and they run even
    // when there is no thermometer.
    onTestCompleted.Invoke();
    if (engine::Text* t = questionText.Get()) t->SetText("");
    FactorController* keeper = FactorController::Instance();
    Thermometer* thermometer = Thermometer::Instance();
    const int factor = keeper ? keeper->Factor() : 0;
    if (!thermometer) {
        engine::LogError("QuestionBehaviour: no thermometer in the scene");
        return;
    }
    if (engine::Text* t = resultText.Get()) t->SetText(thermometer->GetTemperature(factor));
    thermometer->InvokeEventTemperature(factor);
}

void QuestionBehaviour::DisableTogglesBasic(engine::Toggle* toggle) { SetInteractable(answerBasicBlockGrp.Get(), false, toggle); }

void QuestionBehaviour::DisableTogglesEmotions(engine::Toggle* toggle) { SetInteractable(answerEmotionBlockGrp.Get(), false, toggle); }

void QuestionBehaviour::EnableTogglesEmotions() {
    if (emotionSubmited) return;
    SetInteractable(answerEmotionBlockGrp.Get(), true);
}

} // namespace halden
