#include "contacts/URLOpener.h"

#include "core/Constants.h"
#include "platform/content/Content.h"
#include "platform/system/UrlOpener.h"

namespace halden {

void URLOpener::Awake() {
    if (!btn_.Get()) btn_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void URLOpener::Start() {
    if (engine::Button* b = btn_.Get(); b && !url.empty()) b->onClick.AddListener(this, [](URLOpener& self) { self.OpenURL(); });
}

void URLOpener::OpenURL() { OpenURL(url); }

void URLOpener::OpenURL(const std::string& address) {
    auto opened = platform::UrlOpener::Instance().OpenURL(address);
    if (!textError.Get()) return;
    // A phone without a dialler (or an opener that failed) must not leave the student waiting
    // for a call that never starts: the number is shown to dial by hand.
    std::string number = address;
    for (const std::string& prefix : {Constants::Tel, std::string("tel:")})
        if (number.rfind(prefix, 0) == 0) {
            number.erase(0, prefix.size());
            break;
        }
    opened.Then(this, [text = textError, number, isPhone = number != address](const engine::Result<void>& r) {
        engine::Text* t = text.Get();
        if (!t || r.Ok()) return;
        t->text = isPhone ? platform::Content::Format("contacts.openFailed.dial", {{"number", number}})
                          : platform::Content::Text("contacts.openFailed.chat");
    });
}

void URLOpener::DialPhoneNumber(const std::string& phoneNumber) { OpenURL(Constants::Tel + phoneNumber); }

} // namespace halden
