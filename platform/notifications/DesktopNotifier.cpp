#include "platform/notifications/DesktopNotifier.h"

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <libnotify/notify.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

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

// libnotify (and GLib's object and D-Bus layers under it), opened with the first notice instead
// of being linked: nothing the first frame draws needs them.
struct NotifyLibrary {
    decltype(&notify_is_initted) is_initted = nullptr;
    decltype(&notify_init) init = nullptr;
    decltype(&notify_set_app_name) set_app_name = nullptr;
    decltype(&notify_notification_new) notification_new = nullptr;
    decltype(&notify_notification_show) notification_show = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
    decltype(&g_error_free) error_free = nullptr;
    std::string error;
};

const NotifyLibrary& Notify() {
    static const NotifyLibrary library = [] {
        NotifyLibrary n;
        // The GLib functions are found through libnotify's own dependencies.
        if (const engine::SharedLibrary* lib = engine::SharedLibrary::Open("libnotify.so.4", &n.error))
            (void)(lib->Bind(n.is_initted, "notify_is_initted", &n.error) && lib->Bind(n.init, "notify_init", &n.error) &&
                   lib->Bind(n.set_app_name, "notify_set_app_name", &n.error) &&
                   lib->Bind(n.notification_new, "notify_notification_new", &n.error) &&
                   lib->Bind(n.notification_show, "notify_notification_show", &n.error) &&
                   lib->Bind(n.object_unref, "g_object_unref", &n.error) && lib->Bind(n.error_free, "g_error_free", &n.error));
        return n;
    }();
    return library;
}
} // namespace

engine::Future<void> DesktopNotifier::Show(Notice notice) {
    auto future = engine::Background::Run([notice = std::move(notice)]() -> void {
        std::lock_guard<std::mutex> guard(Lock());
        const NotifyLibrary& notify = Notify();
        if (!notify.error.empty()) throw std::runtime_error(notify.error);
        if (!notify.is_initted() && !notify.init(notice.appName.c_str())) throw std::runtime_error("no notification library");
        notify.set_app_name(notice.appName.c_str());
        // No icon: a notice must not show whose it is while the app is disguised.
        NotifyNotification* n = notify.notification_new(notice.summary.c_str(), notice.body.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = notify.notification_show(n, &error);
        notify.object_unref(n);
        if (!shown) {
            std::string why = error ? error->message : "unknown";
            if (error) notify.error_free(error);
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
