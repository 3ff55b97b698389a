#pragma once
// Question: one question of a questionnaire, its safe answer, its other yes/no answer and the
// emotion answers it may offer. The defaults are those of a newly written question.

#include "assessment/Answer.h"

#include <string>
#include <vector>

namespace halden {

struct Question {
    std::string question;
    Answer correctAnwser{AnswerType::No, AnswerAlertType::Yellow, true, 0};
    Answer wrongAnwser{AnswerType::Si, AnswerAlertType::Yellow, false, 1};
    std::vector<Answer> aditionalAnwsers{
        {AnswerType::Feliz, AnswerAlertType::Yellow, true, 0},
        {AnswerType::Normal, AnswerAlertType::Yellow, false, 0},
        {AnswerType::Triste, AnswerAlertType::Yellow, false, 0},
    };

    const std::string& Text() const { return question; }
    const Answer& CorrectAnswer() const { return correctAnwser; }
    const Answer& WrongAnswer() const { return wrongAnwser; }
    const std::vector<Answer>& AdditionalAnswers() const { return aditionalAnwsers; }
};

} // namespace halden
