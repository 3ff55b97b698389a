#pragma once

#include "calendar/FlatCalendar2.h"
#include "engine/core/Event.h"

namespace halden {

// CalendarInit: starts a calendar screen: sets its alarm callback to Notify, then initialises it.
class CalendarInit : public engine::Component {
public:
    CalendarInit() = default;
    CalendarInit(const CalendarInit&) = default;
    const char* TypeName() const override { return "CalendarInit"; }

    engine::Ref<FlatCalendar2> calendar;
    // Called with each fired alarm after its log line (the desktop notification).
    std::function<void(const EventRef&)> onAlarm;
    // Raised once the calendar has initialised and read the events file (the week chart draws then).
    engine::Event<> onInitialised;

    void Notify(const EventRef& evnt);

protected:
    void Start() override;
};

} // namespace halden
