#pragma once
// NotificationsHandler: while enabled, writes what the push-messaging service reports to the log.

#include "engine/core/Component.h"

#include <cstdint>

namespace halden {

class NotificationsHandler : public engine::Component {
public:
    NotificationsHandler() = default;
    NotificationsHandler(const NotificationsHandler&) : engine::Component() {}
    const char* TypeName() const override { return "NotificationsHandler"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t tokenListener_ = 0;
    uint64_t messageListener_ = 0;
};

} // namespace halden
