#pragma once
// ManualLoginHandler: the sign-in form for an e-mail address and a password. It finds the account
// among the records whose id begins with the cleaned address, signs the student in, and tells a
// student who registered through Google or Microsoft to use that provider.

#include "accounts/BaseAuthenticationHandler.h"
#include "core/GameUser.h"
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
};

} // namespace halden
