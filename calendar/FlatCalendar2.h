#pragma once
// FlatCalendar2: a calendar screen. It works on the app-wide event store (EventStore) and the
// events file (EventFile), draws the month grid with each day's mood icon, the selected day's
// event list and the detail of one event, opens the event editor, and runs the alarm check.
//
// Every screen element is optional: a calendar without a grid (the mood entry's) still records
// and saves. The pictures of events come from `iconForName` (the mood catalogue's pictures,
// handed in by the scene, since the catalogue sits above the calendar).
//
// The month view has two modes, switched only by `btn_SwitchModality`: the grid (the start mode)
// and the selector, three snapping rows of days, months and years in place of the grid.
//
// Files: FlatCalendar2.cpp (store, file, alarms), FlatCalendar2Month.cpp (grid, labels, event
// list, detail), FlatCalendar2Selector.cpp (the selector mode), FlatCalendar2Editor.cpp (the
// editor).

#include "calendar/EventObj.h"
#include "calendar/TimeObj.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
class SnapScrollRow;
class Sprite;
} // namespace engine

namespace halden {

class FlatCalendar2 : public engine::Component {
public:
    FlatCalendar2() = default;
    FlatCalendar2(const FlatCalendar2&) = default;
    const char* TypeName() const override { return "FlatCalendar2"; }

    using Delegate_OnDaySelected = std::function<void(TimeObj)>;
    using Delegate_OnEventSelected = std::function<void(TimeObj, std::vector<EventRef>)>;
    using Delegate_OnMonthChanged = std::function<void(TimeObj)>;
    using Delegate_OnNowDay = std::function<void(TimeObj)>;
    using Delegate_OnTriggerEvent = std::function<void(EventRef)>;

    static constexpr int max_day_slots = 38;

    // ---- configuration ----
    bool eventNotification = false;
    bool initCalendarFromFile = true;
    std::string filePath;
    int current_UiLanguage = 2;
    int current_UiStyle = 0;
    bool startWeekFromSunday = false;
    std::function<std::shared_ptr<engine::Sprite>(const std::string&)> iconForName;

    // ---- month view ----
    engine::Ref<engine::Object> grid;
    // Cell n (1 to 38) at index n - 1: a button and its bubble image on the cell; children: the
    // today layer, the day layer, the event icon, the day number.
    std::vector<engine::Ref<engine::Object>> slots;
    engine::Ref<engine::Button> btn_nextMonth, btn_prevMonth, btn_nextYear, btn_prevYear, btn_calendar;
    engine::Ref<engine::Text> label_year, label_month, label_dayOfWeek, label_dayNumber;
    std::vector<engine::Ref<engine::Text>> daysOfWeek_events_label;  // 7
    std::vector<engine::Ref<engine::Text>> add_event_labels;         // 0 to 4 editor, 5 and 6 list heading
    // The event list: items copied from `eventObj` (a button, with "Name" and "Time" texts and
    // "Delete" and "Edit" buttons) into `eventObjcContent`.
    engine::Ref<engine::Object> eventObjcContent, eventObj;
    // Optional: shown while the selected day has no event.
    engine::Ref<engine::Object> noEvents;
    // The detail view: "Name", "Time", "Description" texts and "Delete" and "Edit" buttons,
    // anywhere inside it.
    engine::Ref<engine::Object> event_Visualizer;
    engine::Ref<engine::Button> event_Visualizer_backButton;
    // The list's own rectangle, moved down under the selector rows in selector mode (optional:
    // a screen that lays the list out in a column leaves it unset).
    engine::Ref<engine::RectTransform> eventsScrollView;

    // ---- selector mode ----
    engine::Ref<engine::Object> slider;
    engine::Ref<engine::Button> btn_SwitchModality;
    // Day button d (1 to 31) at index d - 1: its first text is its day number, its second the
    // weekday, and its child "Dot" the event dot. Month buttons 1 to 12; 21 year buttons.
    std::vector<engine::Ref<engine::Button>> sliderDaysButtons;
    std::vector<engine::Ref<engine::Button>> sliderMonthsButtons;
    std::vector<engine::Ref<engine::Button>> sliderYearsButtons;
    // The snapping rows of days, months and years, in that order.
    std::vector<engine::Ref<engine::SnapScrollRow>> scrollRects;

    // ---- editor ----
    std::vector<engine::Ref<engine::Button>> btn_AddEvent;  // 0 to 2 open or close, 3 alarm switch
    engine::Ref<engine::Object> addEvent_Visualizer;
    engine::Ref<engine::Button> btn_Confirm;
    engine::Ref<engine::Text> label_Date;
    engine::Ref<engine::InputField> field_Name, field_Description;
    std::vector<engine::Ref<engine::Button>> hourButtons;    // 0 to 23
    std::vector<engine::Ref<engine::Button>> minuteButtons;  // 00 to 55 in steps of 5
    engine::Ref<engine::Text> field_timeError;

    // ---- state ----
    TimeObj currentTime;
    int currentDaySlot = 0;
    bool currentAlarmValue = true;
    int selected_hours = -1;
    int selected_minutes = -1;
    EventRef modifingEvent;
    EventRef shownEvent;  // in the detail view

    // ---- the store and the file ----
    static bool checkEventExist(int year, int month, int day);
    static std::vector<EventRef> getEventList(int year, int month, int day);
    void addEvent(int year, int month, int day, EventRef ev);
    void removeEvent(int year, int month, int day, const EventRef& ev);
    void modifyEvent(int year, int month, int day, const EventRef& oldEvent, EventRef newEvent);
    void removeAllEventOfDay(int year, int month, int day);
    void removeAllCalendarEvents();
    void PushEvent(const std::string& moodFisrt, const std::string& moodAlls);
    void exportFlatCalendarEvents(const std::string& path);
    void importFlatCalendarEvents(const std::string& path);
    void evtListener_UpdateEventsFile();
    void installDemoData();
    static std::string DefaultPath();

    void setCallback_OnDaySelected(Delegate_OnDaySelected cb) { onDaySelected_ = std::move(cb); }
    void setCallback_OnEventSelected(Delegate_OnEventSelected cb) { onEventSelected_ = std::move(cb); }
    void setCallback_OnMonthChanged(Delegate_OnMonthChanged cb) { onMonthChanged_ = std::move(cb); }
    void setCallback_OnNowday(Delegate_OnNowDay cb) { onNowDay_ = std::move(cb); }
    void setCallback_OnTriggerEvent(Delegate_OnTriggerEvent cb) { onTrigger_ = std::move(cb); }

    // One pass of the alarm check at the clock's time (the timed sequence runs it every 3 s).
    void CheckAlarmsOnce();

    // ---- the month view ----
    void initFlatCalendar();
    void setCurrentTime();
    void updateCalendar(int month, int year);
    void refreshCalendar();
    void markSelectionDay(int day);
    void unmarkSelctionDay(int day);
    void setLabelDayOfWeek();
    void setUIStyle(int style);
    void evtListener_NextMonth();
    void evtListener_PreviousMonth();
    void evtListener_NextYear();
    void evtListener_PreviousYear();
    void evtListener_GoToNowday();
    void evtListener_DaySelected(int slot);
    void evtListenet_VisualizerBackButton();
    void populateEventVisualizer();
    void ShowEvent(const EventRef& ev);
    // ---- selector mode ----
    void evtListener_SwitchModality();
    bool InSelectorMode() const { return selectorMode_; }
    void refreshSelectors();
    void onSliderDaySelect(engine::Button* button);
    void onSliderMonthSelect(engine::Button* button);
    void onSliderYearSelect(engine::Button* button);

    // Monday-based weekday index of day 1, plus 1 when the week starts on Sunday.
    static int DayOffset(int year, int month, bool startWeekFromSunday);

    // ---- the editor ----
    void evtListener_ShowAddEvent();
    void evtListener_ModifyEvent(const EventRef& ev);
    void evtListener_onAlarm_Enable_Disable();
    void onSliderHoursSelect(int hour);
    void onSliderMinutesSelect(int minute);
    void evtListener_AddNewEvent();
    void setLanguageLabelAddEvent();

protected:
    void Start() override;

private:
    engine::Task CheckEventNotification();
    void populateAllSlot();
    void stepMonth(int months, int years);
    void applyStyle();
    bool gridShown() const;
    bool isTodayShown() const;
    void setTodayLayer(int slot, bool today);
    void resetPickers(std::vector<engine::Ref<engine::Button>>& list);
    void resetAlarmSwitch();
    std::string selectorWeekday(int year, int month, int day) const;
    void hideSelectorDots();
    // The first object named `name` below `o` (depth first, hidden ones too).
    static engine::Object* FindBelow(engine::Object* o, std::string_view name);
    void wireSelectors();

    bool wired_ = false;
    bool selectorMode_ = false;
    Delegate_OnDaySelected onDaySelected_;
    Delegate_OnEventSelected onEventSelected_;
    Delegate_OnMonthChanged onMonthChanged_;
    Delegate_OnNowDay onNowDay_;
    Delegate_OnTriggerEvent onTrigger_;
};

} // namespace halden
