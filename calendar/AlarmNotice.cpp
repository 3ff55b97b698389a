/*
 * Turns a fired calendar event into a desktop notice. Show reads the incognito setting at each
 * call and hands it to For, which builds the notice from its arguments and the content texts.
 */
#include "calendar/AlarmNotice.h"

#include "core/Constants.h"
#include "platform/content/Content.h"
#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>

namespace halden {

using platform::Content;

platform::DesktopNotifier::Notice AlarmNotice::For(const EventObj& ev, bool disguised) {
    // Zero-padded, so 9 hours 5 minutes gives "09:05"; an event without time leaves this empty.
    const std::string time = ev.time ? fmt::format("{:02}:{:02}", ev.time->hours, ev.time->minutes) : std::string();
    platform::DesktopNotifier::Notice n;
    n.summary = Content::Text("calendar.alarm.title");
    if (disguised) {
        // The title doubles as the application name, so neither the app nor the event is named.
        n.appName = n.summary;
        n.body = time;
    } else {
        n.appName = "Halden";
        n.body = Content::Format("calendar.alarm.body", {{"name", ev.name}, {"time", time}});
    }
    return n;
}

void AlarmNotice::Show(const EventObj& ev) {
    const bool disguised = platform::SettingsStore::Instance().GetInt(Constants::KeyIncognito, 0) == 1;
    (void)platform::DesktopNotifier::Show(For(ev, disguised));
}

} // namespace halden
