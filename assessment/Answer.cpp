/*
 * Turns the names passed by answer buttons and written in questionnaire data into enum values, by
 * exact text comparison.
 */
#include "assessment/Answer.h"

#include <array>
#include <utility>

namespace halden {

std::optional<AnswerType> AnswerTypeFromName(std::string_view name) {
    // "None" is a listed name and yields AnswerType::None, while "si" yields no value at all, so
    // callers must test for a value first.
    static constexpr std::array<std::pair<std::string_view, AnswerType>, 6> names{{
        {"None", AnswerType::None},
        {"Si", AnswerType::Si},
        {"No", AnswerType::No},
        {"Feliz", AnswerType::Feliz},
        {"Normal", AnswerType::Normal},
        {"Triste", AnswerType::Triste},
    }};
    for (const auto& [n, t] : names)
        if (n == name) return t;
    return std::nullopt;
}

std::optional<AnswerAlertType> AnswerAlertTypeFromName(std::string_view name) {
    if (name == "Yellow") return AnswerAlertType::Yellow;
    if (name == "Orange") return AnswerAlertType::Orange;
    if (name == "Red") return AnswerAlertType::Red;
    return std::nullopt;
}

} // namespace halden
