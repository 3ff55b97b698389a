#pragma once
// PinChecker: the PIN test of the clock screen, and whether a PIN is registered.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

#include <string>

namespace halden {

class PinChecker : public engine::Component {
public:
    PinChecker() = default;
    PinChecker(const PinChecker&) = default;
    const char* TypeName() const override { return "PinChecker"; }

    engine::Event<> onCorrectPin;
    engine::Event<> onWrongPin;

    static PinChecker* Instance();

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
