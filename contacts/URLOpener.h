#pragma once
// URLOpener: a button that opens a fixed address (a web page, "tel://123"), and the dialler.
// Addresses go to the device's opener, which accepts only telephone and web addresses.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class URLOpener : public engine::Component {
public:
    URLOpener() = default;
    URLOpener(const URLOpener&) = default;
    const char* TypeName() const override { return "URLOpener"; }

    std::string url;
    // Optional: where a dialling address that could not be opened says so, with its number.
    engine::Ref<engine::Text> textError;
    engine::Button* Btn() const { return btn_.Get(); }
    void SetBtn(engine::Button* button) { btn_ = engine::Ref<engine::Button>(button); }

    void OpenURL();
    void OpenURL(const std::string& address);
    // Hands "tel://" and the number to the phone's dialler.
    void DialPhoneNumber(const std::string& phoneNumber);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> btn_;
};

} // namespace halden
