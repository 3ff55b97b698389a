#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace halden {

// One way into a practice, game, chat or story from the home menu's activities panel.
struct ActivityEntry {
    const char* name;      // the row's object name: Canvas/PanelActivities/List/Viewport/Content/<name>
    const char* emoji;     // its picture (twemoji)
    const char* titleKey;  // content keys of its name and its one-line description
    const char* textKey;
    const char* scene;     // the scene it opens (app/scenes/SceneNames.h)
};

// Every activity in the order the panel lists them.
const std::vector<ActivityEntry>& Activities();

// The home menu's activities panel: a scrolling list with one row per activity, each opening its
// scene. It opens from the home section and closes with the back key.
void BuildActivityPanel(engine::Object* panel);

} // namespace halden
