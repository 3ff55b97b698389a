#pragma once
// SystemClock: the device's wall clock in its local time zone (TZ, /etc/localtime), through
// std::chrono::system_clock and localtime_r. Thread-safe.

#include "platform/system/Clock.h"

namespace platform {

class SystemClock : public Clock {
public:
    DateTime Now() const override;
};

} // namespace platform
