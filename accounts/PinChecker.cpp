#include "accounts/PinChecker.h"

#include "accounts/PasswordHasher.h"
#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {
engine::Ref<PinChecker> instance;
}

struct PinCheck {
    static engine::Task Run(PinChecker* self, std::string typed, std::string stored) {
        bool matches = false;
        if (PinProtection::IsProtected(stored)) {
            auto verified = PasswordHasher::VerifyInBackground(typed, std::vector<std::string>(1, stored));
            engine::Result<std::vector<bool>> r = co_await verified;
            matches = r.Ok() && !r.Value().empty() && r.Value().front();
        } else {
            matches = PinProtection::Matches(typed, stored);
        }
        if (!matches) {
            self->checking_ = false;
            self->onWrongPin.Invoke();
            co_return;
        }
        if (!stored.empty() && (!PinProtection::IsProtected(stored) || PasswordHasher::NeedsRehash(stored))) {
            // A PIN kept in an older form (plain digits, an earlier cost): the current form from now on.
            engine::Result<std::string> hash = co_await PasswordHasher::EncriptInBackground(typed);
            if (hash.Ok() && !hash.Value().empty() && PinChecker::Pin() == stored) {
                if (auto w = platform::SettingsStore::Instance().SetString(Constants::KeyPin, hash.Value()); !w.Ok())
                    engine::LogError("The PIN could not be protected: " + w.ErrorText());
            }
        }
        self->checking_ = false;
        self->onCorrectPin.Invoke();
    }
};

PinChecker* PinChecker::Instance() { return instance.Get(); }
void PinChecker::Awake() { instance = this; }

std::string PinChecker::Pin() { return platform::SettingsStore::Instance().GetString(Constants::KeyPin, ""); }

void PinChecker::CheckPin(engine::InputField* inputPin) { CheckPinText(inputPin ? inputPin->text() : std::string()); }

void PinChecker::CheckPinText(const std::string& typed) {
    if (checking_) return;
    checking_ = true;
    StartTask(PinCheck::Run(this, typed, Pin()), engine::TaskLifetime::UntilDestroyed);
}

} // namespace halden
