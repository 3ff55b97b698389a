/*
 * Blocks a button and swaps its label while work runs; Begin() saves the label's text, and End()
 * puts it back and sets whether the button can be pressed.
 */
#include "accounts/ButtonWaiting.h"

#include "engine/core/Object.h"
#include "platform/content/Content.h"

namespace halden {

void ButtonWaiting::Begin(engine::Button* button) {
    if (!button) return;
    // Restores the former button first; otherwise a second Begin() on one button would save the
    // waiting text as its label.
    if (waiting_) End(false);
    button_ = button;
    button->interactable = false;
    engine::Object* labelObject = button->GetObject()->FindChild("Label");
    engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
    label_ = label;
    if (label) {
        labelText_ = label->text;
        label->SetText(platform::Content::Text("accounts.waiting"));
    }
    waiting_ = true;
}

void ButtonWaiting::End(bool pressable) {
    if (!waiting_) return;
    waiting_ = false;
    if (engine::Text* label = label_.Get()) label->SetText(labelText_);
    if (engine::Button* button = button_.Get()) button->interactable = pressable;
}

} // namespace halden
