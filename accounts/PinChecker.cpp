#include "accounts/PinChecker.h"

#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/system/Clock.h"

#include <algorithm>

namespace halden {

namespace {
engine::Ref<PinChecker> instance;
}

PinChecker* PinChecker::Instance() { return instance.Get(); }
void PinChecker::Awake() { instance = this; }

std::string PinChecker::Pin() { return platform::SettingsStore::Instance().GetString(Constants::KeyPin, ""); }

void PinChecker::CheckPin(engine::InputField* inputPin) { CheckPinText(inputPin ? inputPin->text() : std::string()); }

std::chrono::seconds PinChecker::PauseAfter(int wrongInARow) {
    if (wrongInARow < kFreeAttempts) return std::chrono::seconds(0);
    std::chrono::seconds pause = kFirstPause;
    for (int i = kFreeAttempts; i < wrongInARow && pause < kLongestPause; ++i) pause *= 2;
    return std::min(pause, kLongestPause);
}

namespace {
void Store(engine::Result<void> r) {
    if (!r.Ok()) engine::LogError("The PIN attempts could not be saved: " + r.ErrorText());
}

// True while entries are ignored. A pause that reaches further than the longest one (the
// device's clock was set back) is over.
bool Ignoring(const platform::DateTime& now) {
    auto until = platform::DateTime::ParseIso(platform::SettingsStore::Instance().GetString(Constants::KeyPinIgnoredUntil, ""));
    if (!until || *until <= now) return false;
    return *until - now <= std::chrono::nanoseconds(PinChecker::kLongestPause);
}
} // namespace

void PinChecker::CheckPinText(const std::string& typed) {
    auto& store = platform::SettingsStore::Instance();
    const platform::DateTime now = platform::Clock::Instance().Now();
    if (Ignoring(now)) {
        onWrongPin.Invoke();  // not even looked at
        return;
    }
    const std::string stored = Pin();
    if (!PinProtection::Matches(typed, stored)) {
        const int wrong = std::max(0, store.GetInt(Constants::KeyPinWrongInARow, 0)) + 1;
        Store(store.SetInt(Constants::KeyPinWrongInARow, wrong));
        if (const auto pause = PauseAfter(wrong); pause.count() > 0)
            Store(store.SetString(Constants::KeyPinIgnoredUntil, now.Add(pause).ToIsoString()));
        onWrongPin.Invoke();
        return;
    }
    if (store.GetInt(Constants::KeyPinWrongInARow, 0) != 0) {
        Store(store.DeleteKey(Constants::KeyPinWrongInARow));
        Store(store.DeleteKey(Constants::KeyPinIgnoredUntil));
    }
    if (!stored.empty() && !PinProtection::IsProtected(stored)) {
        // A PIN kept as plain digits by an older version: keep it as a hash from now on.
        if (auto r = platform::SettingsStore::Instance().SetString(Constants::KeyPin, PinProtection::Protect(typed)); !r.Ok())
            engine::LogError("The PIN could not be protected: " + r.ErrorText());
    }
    onCorrectPin.Invoke();
}

} // namespace halden
