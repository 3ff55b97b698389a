#pragma once

#include "engine/core/Scene.h"

#include <string>

namespace halden {

// A yes/no self-assessment "22 Cuestionario": its introduction, one question at a time (with a
// countdown dial when the questionnaire has one), the thermometer with its advice, and the help
// lines when the result is high. Which questionnaire it asks is chosen before the switch.
void BuildQuestionnaireScene(engine::Scene& scene);

// The questionnaire the next "22 Cuestionario" asks (its content file's id); the first of the
// list until one is chosen.
void ChooseQuestionnaire(std::string id);
const std::string& ChosenQuestionnaire();

} // namespace halden
