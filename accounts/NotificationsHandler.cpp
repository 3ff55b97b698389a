#include "accounts/NotificationsHandler.h"

#include "engine/core/Log.h"
#include "platform/notifications/PushMessaging.h"

namespace halden {

namespace {
// A registration token lets anybody who has it send messages to this device: the log shows only
// its beginning, enough to tell two tokens apart.
std::string Shortened(const std::string& token) { return token.size() <= 12 ? token : token.substr(0, 8) + "…"; }
} // namespace

void NotificationsHandler::OnEnable() {
    auto& push = platform::PushMessaging::Instance();
    tokenListener_ =
        push.onTokenReceived.Add([](const std::string& token) { engine::Log("Received Registration Token: " + Shortened(token)); });
    messageListener_ = push.onMessageReceived.Add([](const std::string& sender, const std::string& id) {
        engine::Log("Received a new message from: " + sender);
        engine::Log("Message ID: " + id);
    });
}

void NotificationsHandler::OnDisable() {
    auto& push = platform::PushMessaging::Instance();
    push.onTokenReceived.Remove(tokenListener_);
    push.onMessageReceived.Remove(messageListener_);
}

} // namespace halden
