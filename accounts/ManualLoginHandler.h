#pragma once
// ManualLoginHandler: the sign-in form for an e-mail address and a password. It reads every record
// of the address (letter case aside), checks the password against each manual account among them
// (in the background; the button waits meanwhile), signs the student in, and tells a student
// whose address has only Google or Microsoft records to use that provider. A record kept with an
// older password form gets the current one after the sign-in.

#include "accounts/BaseAuthenticationHandler.h"
#include "accounts/ButtonWaiting.h"
#include "core/GameUser.h"
#include "engine/core/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace halden {

class ManualLoginHandler : public BaseAuthenticationHandler {
public:
    ManualLoginHandler() = default;
    ManualLoginHandler(const ManualLoginHandler&) = default;
    const char* TypeName() const override { return "ManualLoginHandler"; }

    engine::Ref<engine::InputField> emailField;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::Text> errorText;
    std::string errorWrongCredentials;
    engine::Ref<engine::Button> buttonGoogleProvider;
    engine::Ref<engine::Button> buttonMicrosoftProvider;
    engine::Ref<engine::Button> buttonFacebookProvider;  // present in the form, not wired

    std::shared_ptr<GameUser> bufferUser = GameUser::Create();

    void AutoClick() override {}
    void CheckCredentials();

protected:
    void Start() override;

private:
    void UpdatePrompt();
    engine::Task Check(std::string email, std::string password);
    engine::Task CheckOnService(std::string email, std::string password);
    ButtonWaiting waiting_;
};

} // namespace halden
