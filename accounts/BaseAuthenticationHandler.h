#pragma once
// BaseAuthenticationHandler: the common base of the sign-in forms (e-mail and password, Google,
// Microsoft).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace halden {

class BaseAuthenticationHandler : public engine::Component {
public:
    BaseAuthenticationHandler() = default;
    BaseAuthenticationHandler(const BaseAuthenticationHandler&) = default;

    // The form's main button.
    engine::Ref<engine::Button> buttonPrompt;
    // Raised when the form has signed a student in or up.
    engine::Event<> onLogin;

    // Starts the form's sign-in as if its button had been pressed.
    virtual void AutoClick() = 0;

protected:
    void SetPromptPressable(bool pressable) {
        if (engine::Button* b = buttonPrompt.Get()) b->interactable = pressable;
    }
};

} // namespace halden
