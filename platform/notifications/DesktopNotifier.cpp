#include "platform/notifications/DesktopNotifier.h"

#include "engine/core/Background.h"
#include "engine/core/Log.h"

#include <libnotify/notify.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::atomic<bool>& Reported() {
    static std::atomic<bool> reported{false};
    return reported;
}
} // namespace

engine::Future<void> DesktopNotifier::Show(Notice notice) {
    auto future = engine::Background::Run([notice = std::move(notice)]() -> void {
        std::lock_guard<std::mutex> guard(Lock());
        if (!notify_is_initted() && !notify_init(notice.appName.c_str())) throw std::runtime_error("no notification library");
        notify_set_app_name(notice.appName.c_str());
        // No icon: a notice must not show whose it is while the app is disguised.
        NotifyNotification* n = notify_notification_new(notice.summary.c_str(), notice.body.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = notify_notification_show(n, &error);
        g_object_unref(n);
        if (!shown) {
            std::string why = error ? error->message : "unknown";
            if (error) g_error_free(error);
            throw std::runtime_error(why);
        }
    });
    // The report belongs to no screen: it runs whatever the screen that asked does meanwhile.
    future.ThenDetached([](const engine::Result<void>& r) {
        if (!r.Ok() && !Reported().exchange(true))
            engine::LogWarning("No desktop notification service: alarms are only logged (" + r.ErrorText() + ")");
    });
    return future;
}

} // namespace platform
