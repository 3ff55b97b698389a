/*
 * Connects a calendar screen to the shared event store, the events file and the alarm check.
 * Changes go to EventStore first, and the grid and labels are then redrawn from it. A non-empty
 * filePath is what turns saving on: the methods that save by themselves test it before they
 * export. initFlatCalendar() has to run before the screen is used, since it wires the buttons,
 * sets the current date, empties the store and loads the file, in that order. The alarm check then
 * runs as a timed task over today's events.
 */
#include "calendar/FlatCalendar2.h"

#include "calendar/EventExport.h"
#include "calendar/EventStore.h"
#include "engine/core/Log.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Clock.h"

namespace halden {

using platform::Clock;
using platform::DateTime;

bool FlatCalendar2::checkEventExist(int year, int month, int day) { return EventStore::checkEventExist(year, month, day); }

std::vector<EventRef> FlatCalendar2::getEventList(int year, int month, int day) {
    return EventStore::getEventList(year, month, day);
}

std::string FlatCalendar2::DefaultPath() { return platform::AppFolders::Instance().DataFile("events.json").string(); }

// Does not save: callers that want the change on disk export afterwards. Importing also comes
// through here, once for each loaded event.
void FlatCalendar2::addEvent(int year, int month, int day, EventRef ev) {
    EventStore::Add(year, month, day, std::move(ev));
    if (gridShown()) updateCalendar(currentTime.month, currentTime.year);
    markSelectionDay(currentTime.day);
}

void FlatCalendar2::removeEvent(int year, int month, int day, const EventRef& ev) {
    EventStore::Remove(year, month, day, ev);
    // The export follows the store change, so the file no longer holds the event.
    if (!filePath.empty()) exportFlatCalendarEvents(filePath);
    populateEventVisualizer();
    if (gridShown()) updateCalendar(currentTime.month, currentTime.year);
    if (event_Visualizer) event_Visualizer->SetActive(false);
    shownEvent.reset();
}

// Does nothing when oldEvent is not in that day's list. removeEvent() exports while the day lacks
// the replacement, and addEvent() does not export, so the caller must save once more, as
// evtListener_AddNewEvent() does.
void FlatCalendar2::modifyEvent(int year, int month, int day, const EventRef& oldEvent, EventRef newEvent) {
    auto list = EventStore::getEventList(year, month, day);
    if (std::find(list.begin(), list.end(), oldEvent) == list.end()) return;
    removeEvent(year, month, day, oldEvent);
    addEvent(year, month, day, std::move(newEvent));
}

void FlatCalendar2::removeAllEventOfDay(int year, int month, int day) { EventStore::RemoveAllOfDay(year, month, day); }

void FlatCalendar2::removeAllCalendarEvents() { EventStore::Clear(); }

void FlatCalendar2::PushEvent(const std::string& moodFisrt, const std::string& moodAlls) {
    DateTime now = Clock::Instance().NowTruncatedToSeconds();
    auto ev = MakeEvent(moodFisrt, moodAlls, EventTime{now.Hour(), now.Minute(), now.Second()});
    // The event goes to the clock's date, not to the day selected on the screen.
    addEvent(now.Year(), now.Month(), now.Day(), std::move(ev));
    markSelectionDay(currentTime.day);
    if (!filePath.empty()) exportFlatCalendarEvents(filePath);
}

void FlatCalendar2::exportFlatCalendarEvents(const std::string& path) {
    // A folder that cannot be made shows up as a failed save, which logs it.
    (void)platform::AppFolders::Instance().EnsureDataFolder();
    EventFile::Save(path);
}

void FlatCalendar2::importFlatCalendarEvents(const std::string& path) {
    EventFile::Load(path, DefaultPath(), [this](int y, int m, int d, EventRef ev) { addEvent(y, m, d, std::move(ev)); });
}

void FlatCalendar2::evtListener_UpdateEventsFile() {
    if (!filePath.empty()) exportFlatCalendarEvents(filePath);
}

void FlatCalendar2::installDemoData() {
    // Pairs are day, then month. Repeated dates replace the earlier entry, so on an empty store
    // these 17 pairs leave 14 events.
    const int dates[][2] = {{7, 3}, {7, 3}, {10, 3}, {22, 3}, {5, 4}, {5, 4}, {5, 4}, {15, 4}, {22, 4},
                            {1, 5}, {2, 5}, {3, 5}, {15, 5}, {2, 6}, {3, 6}, {4, 6}, {22, 6}};
    for (auto& [d, m] : dates) addEvent(2016, m, d, MakeEvent("Event", "Description"));
}

void FlatCalendar2::CheckAlarmsOnce() {
    DateTime now = Clock::Instance().Now();
    const int nowSeconds = now.TimeOfDaySeconds();
    // A copy: a callback may change the day's list.
    for (const EventRef& ev : EventStore::getEventList(now.Year(), now.Month(), now.Day())) {
        // An alarm fires only once its time has passed: an event at 08:30:00 is skipped by a pass
        // at exactly 08:30:00 and taken by the next one. Fired events are known by identity, so an
        // edited event, being a new object, can fire again.
        if (!ev->time || nowSeconds <= ev->time->TotalSeconds() || !ev->alarm || EventStore::WasNotified(ev)) continue;
        if (onTrigger_) onTrigger_(ev);
        EventStore::Notified().push_back(ev);
    }
}

// The first check comes before any wait. Clearing eventNotification ends the loop after the wait
// in progress.
engine::Task FlatCalendar2::CheckEventNotification() {
    do {
        CheckAlarmsOnce();
        co_await engine::WaitForSeconds(3);
    } while (eventNotification);
}

void FlatCalendar2::initFlatCalendar() {
    // Every part reachable while the controls are wired, then the start look.
    for (auto* o : {grid.Get(), event_Visualizer.Get(), slider.Get(), addEvent_Visualizer.Get()})
        if (o) o->SetActive(true);
    // Listeners are added once only; a second initialisation would otherwise make one click step
    // two months.
    if (!wired_) {
        wired_ = true;
        auto self = engine::Ref<FlatCalendar2>(this);
        auto bind = [&](engine::Button* b, void (FlatCalendar2::*fn)()) {
            if (b) b->onClick.AddListener(this, fn);
        };
        bind(btn_nextMonth.Get(), &FlatCalendar2::evtListener_NextMonth);
        bind(btn_prevMonth.Get(), &FlatCalendar2::evtListener_PreviousMonth);
        bind(btn_nextYear.Get(), &FlatCalendar2::evtListener_NextYear);
        bind(btn_prevYear.Get(), &FlatCalendar2::evtListener_PreviousYear);
        bind(btn_calendar.Get(), &FlatCalendar2::evtListener_GoToNowday);
        bind(event_Visualizer_backButton.Get(), &FlatCalendar2::evtListenet_VisualizerBackButton);
        // Buttons 0 to 2 open or close the editor; those from index 3 on switch the alarm.
        for (size_t i = 0; i < btn_AddEvent.size(); ++i)
            bind(btn_AddEvent[i].Get(), i < 3 ? &FlatCalendar2::evtListener_ShowAddEvent : &FlatCalendar2::evtListener_onAlarm_Enable_Disable);
        bind(btn_Confirm.Get(), &FlatCalendar2::evtListener_AddNewEvent);
        for (size_t i = 0; i < slots.size(); ++i)
            if (auto* b = slots[i] ? slots[i]->GetComponent<engine::Button>() : nullptr)
                b->onClick.AddListener(this, [i](FlatCalendar2& c) { c.evtListener_DaySelected(int(i) + 1); });
        for (size_t h = 0; h < hourButtons.size(); ++h)
            if (hourButtons[h]) hourButtons[h]->onClick.AddListener(this, [h](FlatCalendar2& c) { c.onSliderHoursSelect(int(h)); });
        // The listener gets minutes, not an index: button 7 passes 35.
        for (size_t m = 0; m < minuteButtons.size(); ++m)
            if (minuteButtons[m])
                minuteButtons[m]->onClick.AddListener(this, [m](FlatCalendar2& c) { c.onSliderMinutesSelect(int(m) * 5); });
        wireSelectors();
        if (event_Visualizer) {
            if (auto* del = FindBelow(event_Visualizer.Get(), "Delete")) {
                if (auto* b = del->GetComponent<engine::Button>())
                    b->onClick.AddListener(this, [](FlatCalendar2& c) {
                        // The local copy matters, because removeEvent() takes a reference and
                        // resets shownEvent.
                        if (EventRef ev = c.shownEvent) c.removeEvent(c.currentTime.year, c.currentTime.month, c.currentTime.day, ev);
                    });
            }
            if (auto* edit = FindBelow(event_Visualizer.Get(), "Edit")) {
                if (auto* b = edit->GetComponent<engine::Button>())
                    b->onClick.AddListener(this, [](FlatCalendar2& c) {
                        if (EventRef ev = c.shownEvent) c.evtListener_ModifyEvent(ev);
                    });
            }
        }
    }
    setUIStyle(current_UiStyle);
    for (auto* o : {event_Visualizer.Get(), slider.Get(), addEvent_Visualizer.Get()})
        if (o) o->SetActive(false);
    selectorMode_ = false;
    // The date comes first because updateCalendar() draws from currentTime. The store is emptied
    // before the import, so events of an earlier initialisation do not mix with the file's.
    setCurrentTime();
    EventStore::Reset();
    updateCalendar(currentTime.month, currentTime.year);
    if (eventNotification && onTrigger_) StartTask(CheckEventNotification());
    if (initCalendarFromFile) {
        if (filePath.empty()) filePath = DefaultPath();
        importFlatCalendarEvents(filePath);
    } else {
        // An empty path switches off the saves made by the listeners, PushEvent() and
        // removeEvent().
        filePath.clear();
    }
    // Runs after the import so that the selected day's list includes the loaded events.
    populateEventVisualizer();
}

// Sets nothing up: the screen works only after a call to initFlatCalendar().
void FlatCalendar2::Start() {}

} // namespace halden
