#include "accounts/PinChecker.h"

#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {
engine::Ref<PinChecker> instance;
}

PinChecker* PinChecker::Instance() { return instance.Get(); }
void PinChecker::Awake() { instance = this; }

std::string PinChecker::Pin() { return platform::SettingsStore::Instance().GetString(Constants::KeyPin, ""); }

void PinChecker::CheckPin(engine::InputField* inputPin) { CheckPinText(inputPin ? inputPin->text() : std::string()); }

void PinChecker::CheckPinText(const std::string& typed) {
    const std::string stored = Pin();
    if (!PinProtection::Matches(typed, stored)) {
        onWrongPin.Invoke();
        return;
    }
    if (!stored.empty() && !PinProtection::IsProtected(stored)) {
        // A PIN kept as plain digits by an older version: keep it as a hash from now on.
        if (auto r = platform::SettingsStore::Instance().SetString(Constants::KeyPin, PinProtection::Protect(typed)); !r.Ok())
            engine::LogError("The PIN could not be protected: " + r.ErrorText());
    }
    onCorrectPin.Invoke();
}

} // namespace halden
