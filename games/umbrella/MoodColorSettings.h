#pragma once
// MoodColorSettings: one mood of the umbrella game: its name (shown on the cloud), its answer
// text (the "solution", shown on its umbrella) and its colour (the cloud's tint and the
// umbrella's). The list is authored with the screen.

#include "engine/core/Math.h"

#include <string>

namespace halden {

struct MoodColorSettings {
    std::string NameMood;
    std::string Solution;
    engine::Color ColorMood{0.5f, 0.5f, 0.5f, 1};
};

} // namespace halden
