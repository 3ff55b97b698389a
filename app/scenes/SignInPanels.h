#pragma once
// The sign-up form, the code screen and the sign-in form of the start-up scene.

#include "engine/core/Object.h"

namespace halden {

struct SignInPanels {
    engine::Object* registration;  // the sign-up form (with the code screen inside)
    engine::Object* login;         // the sign-in form
};

// Fills the two panels; `choice` is the panel to go back to.
void BuildSignInPanels(engine::Object* canvas, SignInPanels panels, engine::Object* choice);

} // namespace halden
