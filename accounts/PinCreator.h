#pragma once
// PinCreator: the student chooses a PIN and types it a second time to confirm it. Once a PIN is
// registered the creator hides itself whenever it is shown. A matching confirmation is hashed in
// the background (the submit button waits meanwhile), stored, and then onPinsMatching is raised.

#include "accounts/ButtonWaiting.h"
#include "assessment/SubmitPopup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class PinCreator : public engine::Component {
public:
    PinCreator() = default;
    PinCreator(const PinCreator&) = default;
    const char* TypeName() const override { return "PinCreator"; }

    engine::Ref<engine::InputField> inpPin;
    engine::Ref<engine::Object> instructionIncognito;
    engine::Ref<engine::Text> txtInstructionsPin;
    engine::Ref<engine::Button> btnSubmitPin;
    int numbersOnPin = 4;
    std::string writePin;
    std::string confirmPin;
    engine::Ref<SubmitPopup> popup;
    engine::Event<> onPinsMatching;
    engine::Event<> onPinsNotMatching;

    // The field holds exactly numbersOnPin characters.
    bool IsPinFieldFull() const;
    void UpdateSubmitPinButton();
    // The submit button's action: the first entry, or the confirmation.
    void UpdatePins();
    void ResetInputField();
    const std::string& firstPin() const { return firstPin_; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Reset();
    friend struct PinSaving;
    void ShowIncognitoInstructions();
    std::string firstPin_;
    ButtonWaiting waiting_;
};

} // namespace halden
