#pragma once

#include "engine/core/Scene.h"

#include <string>

namespace halden {

// The comics "80 Historietas": a list of the comics, and for each a viewer that types its pages
// one by one (next and back buttons, or a swipe) and ends with a farewell. Comics about a
// subject that may leave a student at risk offer the helplines.
void BuildComicsScene(engine::Scene& scene);

// The twemoji picture of an emotion of the comics ("" for an unknown emotion).
const char* ComicEmotionEmoji(const std::string& emotion);

} // namespace halden
