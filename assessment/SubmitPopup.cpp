/*
 * Shows its object with one of two messages, each in its own colour, and hides it again on accept.
 */
#include "assessment/SubmitPopup.h"

#include "engine/core/Object.h"

namespace halden {

void SubmitPopup::Start() {
    // Without this guard a repeated Start would add the listener a second time.
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = btnAccept.Get()) b->onClick.AddListener(this, &SubmitPopup::DisablePopup);
}

void SubmitPopup::Show(const std::string& message, engine::Color color) {
    // The popup appears even when no text is assigned; only the message and colour are then
    // skipped.
    GetObject()->SetActive(true);
    if (engine::Text* t = txtMessage.Get()) {
        t->SetText(message);
        t->color = color;
    }
}

void SubmitPopup::DisplaySuccessMsg() { Show(successMsg, successColor); }
void SubmitPopup::DisplayErrorMessage() { Show(errorMsg, errorColor); }
void SubmitPopup::DisablePopup() { GetObject()->SetActive(false); }

} // namespace halden
