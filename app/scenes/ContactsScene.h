#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The support contacts "21 Contactos": buttons that open a chat with each stored number, the
// form that edits the numbers and the message, and buttons that call Colombia's helplines.
void BuildContactsScene(engine::Scene& scene);

} // namespace halden
