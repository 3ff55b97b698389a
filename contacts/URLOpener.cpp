#include "contacts/URLOpener.h"

#include "core/Constants.h"
#include "platform/system/UrlOpener.h"

namespace halden {

void URLOpener::Awake() {
    if (!btn_.Get()) btn_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void URLOpener::Start() {
    if (engine::Button* b = btn_.Get(); b && !url.empty()) b->onClick.AddListener(this, [](URLOpener& self) { self.OpenURL(); });
}

void URLOpener::OpenURL() { OpenURL(url); }

void URLOpener::OpenURL(const std::string& address) { (void)platform::UrlOpener::Instance().OpenURL(address); }

void URLOpener::DialPhoneNumber(const std::string& phoneNumber) { OpenURL(Constants::Tel + phoneNumber); }

} // namespace halden
