#pragma once

#include "engine/core/Object.h"

namespace halden {

// The home menu's questionnaires panel: one button per questionnaire, the burnout test and the
// worry section. It opens from the home section, closes with the back key, and a finished
// questionnaire routes back to it (ResultGetter on the canvas, which is marked LastParent).
void BuildAssessmentPanel(engine::Object* canvas, engine::Object* panelTests);

} // namespace halden
