#pragma once
// PinChecker: the PIN test of the clock screen, and whether a PIN is registered.
//
// The PIN cannot be tried without end: after kFreeAttempts wrong PINs in a row, entries are
// ignored for a while that doubles with each further wrong PIN (kFirstPause, kFirstPause * 2, ...
// up to kLongestPause). An ignored entry is answered as a wrong PIN, whatever was typed, so the
// clock shows nothing new that could give the disguise away. The count and the pause are kept in
// the key store, so a restart does not end them; a correct PIN clears both.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

#include <chrono>
#include <string>

namespace halden {

class PinChecker : public engine::Component {
public:
    PinChecker() = default;
    PinChecker(const PinChecker&) = default;
    const char* TypeName() const override { return "PinChecker"; }

    engine::Event<> onCorrectPin;
    engine::Event<> onWrongPin;

    static constexpr int kFreeAttempts = 3;
    static constexpr std::chrono::seconds kFirstPause{30};
    static constexpr std::chrono::seconds kLongestPause{std::chrono::hours(1)};

    static PinChecker* Instance();
    // How long entries are ignored after `wrongInARow` wrong PINs (zero below kFreeAttempts).
    static std::chrono::seconds PauseAfter(int wrongInARow);

    // The stored "PIN_NUMBER" text ("" when missing).
    static std::string Pin();
    static bool IsPinRegistered() { return !Pin().empty(); }

    // Raises onCorrectPin when the field holds the registered PIN, else onWrongPin. A hashed PIN
    // is checked in the background: the event follows a few frames later, and entries made
    // meanwhile are ignored. A PIN kept in an older form is stored anew before onCorrectPin.
    void CheckPin(engine::InputField* inputPin);
    void CheckPinText(const std::string& typed);
    bool Checking() const { return checking_; }

protected:
    void Awake() override;

private:
    friend struct PinCheck;
    bool checking_ = false;
};

} // namespace halden
