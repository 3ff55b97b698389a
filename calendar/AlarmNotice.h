#pragma once
// AlarmNotice: what a fired alarm shows on the desktop. "Recordatorio" with the event's name
// and time; while the app is disguised as the clock, only "Recordatorio" and the time, under no
// name that gives the app away.

#include "calendar/EventObj.h"
#include "platform/notifications/DesktopNotifier.h"

namespace halden {

class AlarmNotice {
public:
    static platform::DesktopNotifier::Notice For(const EventObj& ev, bool disguised);
    // The notice of `ev`, disguised when the incognito switch is on.
    static void Show(const EventObj& ev);
};

} // namespace halden
