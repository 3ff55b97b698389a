#pragma once
// BaseAuthenticationHandler: the common base of the sign-in forms (e-mail and password, Google,
// Microsoft).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace halden {

class GameUser;
class RegistrationAuthUIHandler;

class BaseAuthenticationHandler : public engine::Component {
public:
    BaseAuthenticationHandler() = default;
    BaseAuthenticationHandler(const BaseAuthenticationHandler&) = default;

    // The form's main button.
    engine::Ref<engine::Button> buttonPrompt;
    // Raised when the form has signed a student in or up.
    engine::Event<> onLogin;
    // Where a provider's form says that the new student's record could not be made (the manual
    // forms have advice lines of their own).
    engine::Ref<engine::Text> errorProvider;

    // Starts the form's sign-in as if its button had been pressed.
    virtual void AutoClick() = 0;

protected:
    // A new record for an account of a sign-in provider: no password, no progress yet, never
    // signed in ("data").
    static std::shared_ptr<GameUser> NewProviderStudent(const std::string& email, const std::string& id, const std::string& name,
                                                        const std::string& pictureUrl);
    // The start-up screen of the scene; logged when the scene has none (`form` names the caller).
    static RegistrationAuthUIHandler* StartScreen(const char* form);

    void SetPromptPressable(bool pressable) {
        if (engine::Button* b = buttonPrompt.Get()) b->interactable = pressable;
    }
};

} // namespace halden
