#pragma once
// Questionnaire: one yes/no self-assessment as its content file describes it
// (assets/content/questionnaires/<id>.json): its title and introduction, its questions with their
// points and alert levels, the thermometer's range bounds, the words shown with each range, and
// an optional countdown per question.
//
// File form:
//   { "title": "...", "intro": "...", "secondsPerQuestion": 0,
//     "ranges": { "yellow": [1, 5], "orange": [6, 10], "red": [11, 16] },
//     "rangeTexts": { "green": "...", "yellow": "...", "orange": "...", "red": "..." },
//     "questions": [ { "text": "...", "points": 1, "alert": "Yellow" }, ... ] }
// Every question's safe answer is "No" (0 points); "Si" adds its points and raises its alert.

#include "assessment/Question.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halden {

struct Questionnaire {
    std::string id;
    std::string title;
    std::string intro;
    float secondsPerQuestion = 0;  // 0: no countdown
    engine::Vector2 thresholdYellow{1, 20};
    engine::Vector2 thresholdOrange{};
    engine::Vector2 thresholdRed{};
    std::string greenText, yellowText, orangeText, redText;
    std::vector<Question> questions;

    // Parses a file's text; a damaged or incomplete file is an error that names what is wrong.
    static engine::Result<Questionnaire> Parse(std::string_view id, std::string_view json);
    // Reads questionnaires/<id>.json from the content folder.
    static engine::Result<Questionnaire> Load(std::string_view id);
    // The ids the app offers, in the order of the panel (assessment.json's "questionnaires").
    static std::vector<std::string> Ids();
};

} // namespace halden
