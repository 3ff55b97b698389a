#pragma once

#include "engine/core/Object.h"

#include <string>

namespace halden {

// A panel over the scene (hidden) with Colombia's helplines, each handing its number to the
// phone's dialler, and the way to the student's support contacts; the back key closes it. Its
// words are `<file>.help.*` of the content file `file` ("comics", "stories").
engine::Object* BuildHelpLinesPanel(engine::Object* canvas, const std::string& file);

// A round button (top right of `parent`) that opens the help panel.
void HelpLinesButton(engine::Object* parent, engine::Object* helpPanel);

} // namespace halden
