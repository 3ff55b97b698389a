#pragma once
// ButtonSendMessageWhatsApp: the contact buttons. Contact button i reads the stored record
// afresh and opens a chat with number i in the messaging service, the stored message already
// typed: <base>/send?phone=57<number>&text=<message>, the message percent-encoded (a space is
// "%20"; "&", "#", "?" or "+" cannot break the link). A number that is empty or shorter than ten
// characters opens nothing and shows its message for 3 seconds.
//
// The base address is the setting "links.whatsapp"; addresses go to the device's opener.

#include "contacts/NumbersPhones.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace halden {

class ButtonSendMessageWhatsApp : public engine::Component {
public:
    ButtonSendMessageWhatsApp() = default;
    ButtonSendMessageWhatsApp(const ButtonSendMessageWhatsApp&) = default;
    const char* TypeName() const override { return "ButtonSendMessageWhatsApp"; }

    engine::Ref<engine::Object> panelContacts;
    std::array<engine::Ref<engine::Button>, 3> buttonContacts;
    engine::Ref<engine::Text> textError;
    std::string errorNumberEmpty;  // "No hay números inscritos" unless the scene sets another
    std::string errorNumberSize;   // "Al número le faltan cifras"
    std::string defaultMessage;    // "Hola soy lumo"

    // Contact button `buttonIndex` (0..2).
    void CheckUrlNumbers(int buttonIndex);
    // For a number field of a form: a number of 1 to 9 characters shows errorNumberSize.
    void CheckInputsNumberSize(engine::InputField* input);
    // True when the number cannot be used (empty, or 1 to 9 characters), after showing why.
    bool CheckInputsNumberSize(const std::string& number);
    void SetMessageDefaul(const std::string& message) { defaultMessage = message; }
    // The chat with `number` and the default message, without checks.
    void OpenUrlWithNumber(const std::string& number);
    // Shows the contacts panel if hidden and hides it if shown, then CheckButtons.
    void AlternatePanelContacts();
    // With at least one number stored, contact button i shows exactly when number i is filled.
    void CheckButtons();

    // Each byte outside the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string GetMessageSplited(const std::string& messageWhats);
    static std::string ChatAddress(const std::string& number, const std::string& message);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowError(const std::string& message);
    void RestoreErrorText();
    void OpenUrl(const std::string& number, const std::string& message);
    void OpenUrl();
};

} // namespace halden
