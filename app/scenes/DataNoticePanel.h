#pragma once
// The notice that some stored data was found damaged and set aside: shown over the start-up
// screen once, in calm words, saying whether the last good copy was put back. Never shown while
// the app opens disguised as the clock (it waits for a start-up that is not disguised).

#include "engine/core/Object.h"

namespace halden {

// Adds the notice panel "PanelDataNotice" to the canvas, visible when there is something to tell.
engine::Object* BuildDataNoticePanel(engine::Object* canvas);

} // namespace halden
