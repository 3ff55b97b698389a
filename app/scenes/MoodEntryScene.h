#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The mood entry "10 Emociones": the twenty moods to choose up to four from, one level page per
// chosen mood in a paged view, and the summary with the dated line that records the day and the
// activities for the strongest mood.
void BuildMoodEntryScene(engine::Scene& scene);

} // namespace halden
