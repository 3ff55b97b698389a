#pragma once
// DesktopNotifier: a notice on the desktop through the freedesktop notification service
// (libnotify over the session D-Bus). The call runs on the background thread; the Future fails
// when there is no notification service, and that is logged once per run.

#include "engine/core/Future.h"

#include <string>

namespace platform {

class DesktopNotifier {
public:
    struct Notice {
        std::string appName;  // what the desktop may show as the sender
        std::string summary;
        std::string body;
    };
    static engine::Future<void> Show(Notice notice);
};

} // namespace platform
