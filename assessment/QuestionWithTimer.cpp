/*
 * Ties a countdown to the current question, so that either an answer or the end of the time scores
 * it through QuestionBehaviour.
 */
#include "assessment/QuestionWithTimer.h"

namespace halden {

void QuestionWithTimer::Awake() { q_ = GetComponent<QuestionBehaviour>(); }

void QuestionWithTimer::OnEnable() { RestartCountdown(); }

void QuestionWithTimer::RestartCountdown() {
    answerSubmittedByLackOfTime = false;
    if (TimerDisplay* t = timer.Get()) t->SetTimer(questionsTime);
}

void QuestionWithTimer::UpdateQuestion() {
    if (QuestionBehaviour* b = q_.Get()) b->CheckNextQuestion();
    RestartCountdown();
}

void QuestionWithTimer::SubmitAnswer() {
    // Paused before scoring, because an answer callback may start the next countdown, which a
    // later pause would stop.
    if (TimerDisplay* t = timer.Get()) t->SetTimerPaused(true);
    if (QuestionBehaviour* b = q_.Get()) b->SubmitAnswer();
}

void QuestionWithTimer::Update() {
    TimerDisplay* t = timer.Get();
    if (!t || !t->TimeFinished() || answerSubmittedByLackOfTime) return;
    // Set before scoring, since a callback that calls UpdateQuestion clears it again for the next
    // question.
    answerSubmittedByLackOfTime = true;
    if (QuestionBehaviour* b = q_.Get()) b->SubmitAnswer();
}

} // namespace halden
