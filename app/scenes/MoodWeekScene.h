#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The week chart "11 Semana": this week's moods, Sunday to Saturday, each day's picture at the
// height of its mood, and the week's dates; the week is sent to the student's cloud record.
void BuildMoodWeekScene(engine::Scene& scene);

} // namespace halden
