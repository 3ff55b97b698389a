/*
 * Takes a new PIN in two entries and stores its hash once both agree. UpdatePins keeps the first
 * entry in firstPin_ and compares the second with it: a match starts PinSaving, which raises
 * onPinsMatching after the hash is stored, and a mismatch raises onPinsNotMatching, which leads to
 * Reset. While waiting_ is active, submitting and button updates are both ignored.
 */
#include "accounts/PinCreator.h"

#include "accounts/PasswordHasher.h"
#include "accounts/PinChecker.h"
#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextUtil.h"

namespace halden {

// A missing field counts as not full, which keeps the button disabled.
bool PinCreator::IsPinFieldFull() const {
    const engine::InputField* f = inpPin.Get();
    return f && int(platform::TextUtil::Length(f->text())) == numbersOnPin;
}

// `typed` is taken by value, so the coroutine keeps its own copy after UpdatePins has emptied the
// field and returned.
struct PinSaving {
    static engine::Task Run(PinCreator* self, std::string typed) {
        self->waiting_.Begin(self->btnSubmitPin.Get());
        engine::Result<std::string> hash = co_await PasswordHasher::EncriptInBackground(typed);
        self->waiting_.End(self->IsPinFieldFull());
        // An empty hash counts as a failure: once stored, it would read back as no PIN in
        // IsPinRegistered.
        engine::Result<void> stored = hash.Ok() && !hash.Value().empty()
                                          ? platform::SettingsStore::Instance().SetString(Constants::KeyPin, hash.Value())
                                          : engine::Result<void>::Failure("the PIN could not be protected");
        if (!stored.Ok()) {
            engine::LogError("The PIN could not be saved: " + stored.ErrorText());
            // Reset closes the popup, so it has to run before DisplayErrorMessage. It also forgets
            // the first entry, and the student starts over.
            self->Reset();
            if (SubmitPopup* p = self->popup.Get()) p->DisplayErrorMessage();
            co_return;
        }
        self->onPinsMatching.Invoke();
    }
};

void PinCreator::UpdateSubmitPinButton() {
    if (waiting_.Waiting()) return;
    if (engine::Button* b = btnSubmitPin.Get()) b->interactable = IsPinFieldFull();
}

void PinCreator::ResetInputField() {
    if (engine::InputField* f = inpPin.Get()) f->SetText("");
}

void PinCreator::Reset() {
    if (engine::Text* t = txtInstructionsPin.Get()) t->SetText(writePin);
    firstPin_.clear();
    ResetInputField();
    UpdateSubmitPinButton();
    if (SubmitPopup* p = popup.Get()) p->DisablePopup();
}

void PinCreator::OnEnable() {
    if (PinChecker::IsPinRegistered()) GetObject()->SetActive(false);
}

void PinCreator::Start() {
    Reset();
    if (engine::InputField* f = inpPin.Get())
        f->onValueChanged.AddListener(this, [](PinCreator& self, const std::string&) { self.UpdateSubmitPinButton(); });
    onPinsNotMatching.AddListener(this, &PinCreator::Reset);
    if (SubmitPopup* p = popup.Get()) onPinsNotMatching.AddListener(p, &SubmitPopup::DisplayErrorMessage);
    if (SubmitPopup* p = popup.Get()) {
        onPinsMatching.AddListener(p, &SubmitPopup::DisplaySuccessMsg);
        // The accept button gets this action only once the PINs have matched, so accepting an
        // earlier error message does not open the instructions.
        onPinsMatching.AddListener(this, [](PinCreator& self) {
            if (SubmitPopup* pp = self.popup.Get())
                if (engine::Button* accept = pp->btnAccept.Get()) accept->onClick.AddListener(&self, &PinCreator::ShowIncognitoInstructions);
        });
    }
}

void PinCreator::ShowIncognitoInstructions() {
    if (engine::Object* o = instructionIncognito.Get()) o->SetActive(true);
}

void PinCreator::UpdatePins() {
    if (waiting_.Waiting()) return;
    const std::string typed = inpPin.Get() ? inpPin->text() : std::string();
    // An empty firstPin_ marks the first entry. With 1234 kept, typing 1234 starts the saving and
    // 1243 raises onPinsNotMatching.
    if (firstPin_.empty()) {
        firstPin_ = typed;
        if (engine::Text* t = txtInstructionsPin.Get()) t->SetText(confirmPin);
    } else if (typed == firstPin_) {
        StartTask(PinSaving::Run(this, typed), engine::TaskLifetime::UntilDestroyed);
    } else {
        onPinsNotMatching.Invoke();
    }
    ResetInputField();
}

} // namespace halden
