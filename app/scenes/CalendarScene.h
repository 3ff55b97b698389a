#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The calendar "12 Calendario": the month grid with each day's mood, month and year steps, the
// way back to today, the selected day's events with their detail, and the event editor.
void BuildCalendarScene(engine::Scene& scene);

} // namespace halden
