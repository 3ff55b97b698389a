#pragma once

namespace halden {

// The tour's pictures of the self-assessment scenes in their states: a question with and without
// the countdown, a high result and its help lines, the burnout test and its results, the worry
// section's questions, a guided audio and the closing question.
void RegisterAssessmentTourScenes();

} // namespace halden
