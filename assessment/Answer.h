#pragma once
// Answer: one answer a questionnaire question accepts, with the points it adds to the screen's
// score and the alert it raises when it is not the safe answer. AnswerType's names are also the
// texts the answer buttons pass ("Si", "No", ...).

#include <optional>
#include <string_view>

namespace halden {

enum class AnswerType { None = 0, Si = 1, No = 2, Feliz = 3, Normal = 4, Triste = 5 };
enum class AnswerAlertType { Yellow = 0, Orange = 1, Red = 2 };

// The type named exactly (case-sensitive); nothing for any other text.
std::optional<AnswerType> AnswerTypeFromName(std::string_view name);
std::optional<AnswerAlertType> AnswerAlertTypeFromName(std::string_view name);

struct Answer {
    AnswerType typeAnswer = AnswerType::None;
    AnswerAlertType answerAlertType = AnswerAlertType::Yellow;
    // The safe answer; alerts apply only to answers that are not.
    bool isCorrect = false;
    int scoreAnswer = 0;
};

} // namespace halden
