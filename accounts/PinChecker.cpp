/*
 * Checks a typed PIN against the one in the settings store and slows down repeated wrong entries.
 * An entry is dropped while another check runs and answered as wrong during a pause; otherwise a
 * task verifies it, in the background if the stored PIN is hashed. A wrong PIN raises a count kept
 * in the settings, so count and pause outlast the component, and a correct one clears both. The
 * entry point and the task share checking_, which the task resets before it raises either event.
 */
#include "accounts/PinChecker.h"

#include "accounts/PasswordHasher.h"
#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/settings/SettingsStore.h"
#include "platform/system/Clock.h"

#include <algorithm>

namespace halden {

namespace {
engine::Ref<PinChecker> instance;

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

// One more wrong PIN in a row; from the kFreeAttempts-th on, entries are ignored for a while.
void CountWrongPin() {
    auto& store = platform::SettingsStore::Instance();
    // A negative stored value counts as 0, so it can't add free attempts.
    const int wrong = std::max(0, store.GetInt(Constants::KeyPinWrongInARow, 0)) + 1;
    Store(store.SetInt(Constants::KeyPinWrongInARow, wrong));
    if (const auto pause = PinChecker::PauseAfter(wrong); pause.count() > 0)
        Store(store.SetString(Constants::KeyPinIgnoredUntil, platform::Clock::Instance().Now().Add(pause).ToIsoString()));
}

void ClearWrongPins() {
    auto& store = platform::SettingsStore::Instance();
    if (store.GetInt(Constants::KeyPinWrongInARow, 0) == 0) return;
    Store(store.DeleteKey(Constants::KeyPinWrongInARow));
    Store(store.DeleteKey(Constants::KeyPinIgnoredUntil));
}
} // namespace

struct PinCheck {
    static engine::Task Run(PinChecker* self, std::string typed, std::string stored) {
        bool matches = false;
        if (PinProtection::IsProtected(stored)) {
            // typed is copied, not moved, because it is needed again below if the PIN has to be
            // hashed anew.
            auto verified = PasswordHasher::VerifyInBackground(typed, std::vector<std::string>(1, stored));
            engine::Result<std::vector<bool>> r = co_await verified;
            // A background job that fails leaves matches false, so the entry is counted as a wrong
            // PIN.
            matches = r.Ok() && !r.Value().empty() && r.Value().front();
        } else {
            matches = PinProtection::Matches(typed, stored);
        }
        if (!matches) {
            // Counted before the event is raised, so a listener that enters another PIN at once
            // already meets the pause.
            CountWrongPin();
            self->checking_ = false;
            self->onWrongPin.Invoke();
            co_return;
        }
        if (!stored.empty() && (!PinProtection::IsProtected(stored) || PasswordHasher::NeedsRehash(stored))) {
            // A PIN kept in an older form (plain digits, an earlier cost): the current form from now on.
            engine::Result<std::string> hash = co_await PasswordHasher::EncriptInBackground(typed);
            // Making the hash involved a wait, during which the PIN may have been changed; the
            // hash is written only if the stored PIN is still the one just checked.
            if (hash.Ok() && !hash.Value().empty() && PinChecker::Pin() == stored) {
                if (auto w = platform::SettingsStore::Instance().SetString(Constants::KeyPin, hash.Value()); !w.Ok())
                    engine::LogError("The PIN could not be protected: " + w.ErrorText());
            }
        }
        ClearWrongPins();
        self->checking_ = false;
        self->onCorrectPin.Invoke();
    }
};

PinChecker* PinChecker::Instance() { return instance.Get(); }
void PinChecker::Awake() { instance = this; }

std::string PinChecker::Pin() { return platform::SettingsStore::Instance().GetString(Constants::KeyPin, ""); }

void PinChecker::CheckPin(engine::InputField* inputPin) { CheckPinText(inputPin ? inputPin->text() : std::string()); }

std::chrono::seconds PinChecker::PauseAfter(int wrongInARow) {
    if (wrongInARow < kFreeAttempts) return std::chrono::seconds(0);
    std::chrono::seconds pause = kFirstPause;
    // The pause doubles with each further wrong PIN: kFreeAttempts in a row give kFirstPause, two
    // more give four times that, and the min below cuts a doubling that overshoots back to
    // kLongestPause.
    for (int i = kFreeAttempts; i < wrongInARow && pause < kLongestPause; ++i) pause *= 2;
    return std::min(pause, kLongestPause);
}

void PinChecker::CheckPinText(const std::string& typed) {
    if (checking_) return;
    if (Ignoring(platform::Clock::Instance().Now())) {
        onWrongPin.Invoke();  // not even looked at
        return;
    }
    checking_ = true;
    StartTask(PinCheck::Run(this, typed, Pin()), engine::TaskLifetime::UntilDestroyed);
}

} // namespace halden
