/*
 * Connects a calendar's alarms to Notify before initialising it, then tells the listeners.
 */
#include "calendar/CalendarInit.h"

namespace halden {

void CalendarInit::Start() {
    FlatCalendar2* c = calendar.Get();
    if (!c) return;
    // The Ref is checked at each alarm; without a live component nothing happens.
    c->setCallback_OnTriggerEvent([self = engine::Ref<CalendarInit>(this)](EventRef ev) {
        if (CalendarInit* init = self.Get()) init->Notify(ev);
    });
    c->initFlatCalendar();
    onInitialised.Invoke();
}

void CalendarInit::Notify(const EventRef& evnt) {
    evnt->print();
    if (onAlarm) onAlarm(evnt);
}

} // namespace halden
