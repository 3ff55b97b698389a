/*
 * Opens WhatsApp chats for three stored phone numbers. A contact button leads to CheckUrlNumbers,
 * which loads the stored record, checks the number's length and passes it on with the message to
 * OpenUrl; ChatAddress builds the address that UrlOpener receives. Errors share one text, emptied
 * later by RestoreErrorText. Awake fills in the texts and registers that message before Start
 * connects the buttons.
 */
#include "contacts/ButtonSendMessageWhatsApp.h"

#include "core/Constants.h"
#include "platform/content/Content.h"
#include "platform/system/UrlOpener.h"
#include "platform/text/TextUtil.h"

#include <fmt/format.h>

namespace halden {

using platform::Content;

void ButtonSendMessageWhatsApp::Awake() {
    // A text already set on the component is kept; content fills only the empty ones.
    if (errorNumberEmpty.empty()) errorNumberEmpty = Content::Text("contacts.errorNumberEmpty");
    if (errorNumberSize.empty()) errorNumberSize = Content::Text("contacts.errorNumberSize");
    if (defaultMessage.empty()) defaultMessage = Content::Text("contacts.defaultMessage");
    // The name must match the one ShowError passes to Invoke and CancelInvoke.
    AddMessage("RestoreErrorText", &ButtonSendMessageWhatsApp::RestoreErrorText);
}

void ButtonSendMessageWhatsApp::Start() {
    // The listener captures i by value, so each button keeps its own index after the loop ends.
    for (int i = 0; i < 3; ++i)
        if (engine::Button* b = buttonContacts[i].Get())
            b->onClick.AddListener(this, [i](ButtonSendMessageWhatsApp& self) { self.CheckUrlNumbers(i); });
    CheckButtons();
}

std::string ButtonSendMessageWhatsApp::GetMessageSplited(const std::string& messageWhats) {
    std::string out;
    // Works on bytes, so a UTF-8 letter takes one escape per byte: "ñ" becomes %C3%B1, a space
    // %20. Unsigned keeps bytes from 0x80 up from turning negative in the hex format.
    for (unsigned char c : messageWhats) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                                c == '_' || c == '~';
        if (unreserved) out += char(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string ButtonSendMessageWhatsApp::ChatAddress(const std::string& number, const std::string& message) {
    // 57 goes before every number, so a number stored with it would carry it twice.
    return Constants::WhatsApp() + "/send?phone=57" + GetMessageSplited(number) + "&text=" + GetMessageSplited(message);
}

void ButtonSendMessageWhatsApp::ShowError(const std::string& message) {
    if (engine::Text* t = textError.Get()) t->text = message;
    // Drops the clearing still pending from an earlier error; otherwise an error shown 2 s after
    // another would vanish after 1 s instead of 3.
    CancelInvoke("RestoreErrorText");
    Invoke("RestoreErrorText", 3);
}

void ButtonSendMessageWhatsApp::RestoreErrorText() {
    if (engine::Text* t = textError.Get()) t->text.clear();
}

// True means the number was refused and the error is already on screen. Nine characters are
// refused, ten pass.
bool ButtonSendMessageWhatsApp::CheckInputsNumberSize(const std::string& number) {
    const size_t length = platform::TextUtil::Length(number);
    if (length == 0) {
        ShowError(errorNumberEmpty);
        return true;
    }
    if (length < 10) {
        ShowError(errorNumberSize);
        return true;
    }
    return false;
}

// Unlike the other overload, this accepts an empty field silently; only 1 to 9 characters show the
// size error.
void ButtonSendMessageWhatsApp::CheckInputsNumberSize(engine::InputField* input) {
    if (!input) return;
    const size_t length = platform::TextUtil::Length(input->text());
    if (length > 0 && length < 10) ShowError(errorNumberSize);
}

void ButtonSendMessageWhatsApp::CheckUrlNumbers(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex > 2) return;
    // Loaded at each tap rather than held in a member, so the tap does not depend on what
    // CheckButtons read earlier.
    const NumbersPhones record = NumbersPhones::LoadStored();
    const std::string& number = record.numbers[buttonIndex];
    if (CheckInputsNumberSize(number)) return;
    OpenUrl(number, record.textMessage);
}

void ButtonSendMessageWhatsApp::OpenUrl(const std::string& number, const std::string& message) {
    // Repeats the limit for direct callers: nine characters or fewer open nothing and show no
    // error.
    if (platform::TextUtil::Length(number) <= 9) return;
    // Dropped when the contacts screen is gone by the time the opener answers.
    platform::UrlOpener::Instance().OpenURL(ChatAddress(number, message)).Then(this, [this](const engine::Result<void>& r) {
        if (!r.Ok()) ShowError(Content::Text("contacts.openFailed.chat"));
    });
}

void ButtonSendMessageWhatsApp::OpenUrlWithNumber(const std::string& number) {
    (void)platform::UrlOpener::Instance().OpenURL(ChatAddress(number, defaultMessage));
}

void ButtonSendMessageWhatsApp::OpenUrl() { (void)platform::UrlOpener::Instance().OpenURL(Constants::WhatsApp()); }

void ButtonSendMessageWhatsApp::AlternatePanelContacts() {
    if (engine::Object* panel = panelContacts.Get()) panel->SetActive(!panel->ActiveSelf());
    CheckButtons();
}

void ButtonSendMessageWhatsApp::CheckButtons() {
    const NumbersPhones record = NumbersPhones::LoadStored();
    // With no number stored the buttons keep their present state. Otherwise each follows its own
    // number: if only numbers[0] is filled, the first is shown and the other two are hidden.
    if (NumbersPhones::CheckAllEmpty(record.numbers)) return;
    for (int i = 0; i < 3; ++i)
        if (engine::Button* b = buttonContacts[i].Get()) b->GetObject()->SetActive(!record.numbers[i].empty());
}

} // namespace halden
