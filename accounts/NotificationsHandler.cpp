#include "accounts/NotificationsHandler.h"

#include "engine/core/Log.h"
#include "platform/PushMessaging.h"

namespace halden {

void NotificationsHandler::OnEnable() {
    auto& push = platform::PushMessaging::Instance();
    tokenListener_ = push.onTokenReceived.Add([](const std::string& token) { engine::Log("Received Registration Token: " + token); });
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
