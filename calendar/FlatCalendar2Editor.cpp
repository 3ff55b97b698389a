// FlatCalendar2: the event editor (name, description, hour and minute lists, alarm switch).
#include "calendar/CalendarTexts.h"
#include "calendar/FlatCalendar2.h"
#include "calendar/FlatCalendarStyle2.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace halden {

using engine::Color;
using engine::Object;
using engine::Text;

namespace {

const Color kPickGrey(156 / 255.f, 156 / 255.f, 156 / 255.f, 1);
const Color kAlarmOffGrey(130 / 255.f, 130 / 255.f, 130 / 255.f, 1);

Text* ButtonText(engine::Button* b) { return b ? b->GetObject()->GetComponentInChildren<Text>() : nullptr; }

// A placeholder need not be a Text; any other kind is left alone.
void SetPlaceholder(engine::InputField* f, const std::string& text) {
    if (!f || !f->placeholder) return;
    if (auto* t = dynamic_cast<Text*>(f->placeholder.Get())) t->SetText(text);
}

// The alarm switch: its second image and its text show its state.
void PaintSwitch(engine::Button* b, Color c, const std::string& text) {
    if (!b) return;
    auto images = b->GetObject()->GetComponentsInChildren<engine::Image>(true);
    if (images.size() > 1) images[1]->color = c;
    if (Text* t = ButtonText(b)) {
        t->color = c;
        t->SetText(text);
    }
}

} // namespace

// Restores the size as well as the colour, because a pick enlarges its text by 10: 35 becomes 45,
// and the next reset brings it back to 35. Without this, repeated picks would keep growing.
void FlatCalendar2::resetPickers(std::vector<engine::Ref<engine::Button>>& list) {
    for (auto& b : list)
        if (Text* t = ButtonText(b.Get())) {
            t->color = kPickGrey;
            t->resizeTextMaxSize = 35;
        }
}

void FlatCalendar2::resetAlarmSwitch() {
    currentAlarmValue = true;
    PaintSwitch(btn_AddEvent.size() > 3 ? btn_AddEvent[3].Get() : nullptr, FlatCalendarStyle2::Current().color_bubbleEvent,
                CalendarTexts::AlarmOn());
}

// Each key's position is the index of its label in add_event_labels. A text missing for the
// language, or a missing label, leaves things as they are.
void FlatCalendar2::setLanguageLabelAddEvent() {
    const char* keys[] = {"editorTitle", "timeLabel", "nameLabel", "descriptionLabel", "save"};
    for (size_t i = 0; i < 5 && i < add_event_labels.size(); ++i)
        if (auto text = CalendarTexts::Label(current_UiLanguage, keys[i]); text && add_event_labels[i]) add_event_labels[i]->SetText(*text);
}

// One handler both opens and closes the editor, depending on whether the panel is active. Either
// way the pickers and the alarm switch return to their start state, so no choice carries over into
// the next event.
void FlatCalendar2::evtListener_ShowAddEvent() {
    if (!addEvent_Visualizer) return;
    // Opening or closing ends an edit: an event written next is a new one. (A remembered edit
    // would turn it into an edit of an event that may no longer be the day's, and store nothing.)
    modifingEvent.reset();
    if (addEvent_Visualizer->ActiveSelf()) {
        if (field_timeError) field_timeError->SetText("");
        addEvent_Visualizer->SetActive(false);
    } else {
        addEvent_Visualizer->SetActive(true);
        if (label_Date) label_Date->SetText(fmt::format("{}/{}/{}", currentTime.day, currentTime.month, currentTime.year));
        applyStyle();
        if (field_Name) field_Name->SetText("");
        if (field_Description) field_Description->SetText("");
        setLanguageLabelAddEvent();
        SetPlaceholder(field_Name.Get(), "");
        SetPlaceholder(field_Description.Get(), "");
    }
    resetAlarmSwitch();
    // -1 means nothing picked, and evtListener_AddNewEvent() refuses to save while either value is
    // -1.
    selected_hours = -1;
    selected_minutes = -1;
    resetPickers(hourButtons);
    resetPickers(minuteButtons);
}

// Fills the editor from an existing event and remembers it in modifingEvent, which makes the next
// confirm a replacement instead of an addition. A null event is ignored.
void FlatCalendar2::evtListener_ModifyEvent(const EventRef& ev) {
    if (!ev) return;
    for (auto* list : {&hourButtons, &minuteButtons})
        for (auto& b : *list)
            if (Text* t = ButtonText(b.Get())) t->color = kPickGrey;
    // The panel is shown directly, not through evtListener_ShowAddEvent(), which would close an
    // open editor and drop the edit.
    if (addEvent_Visualizer) addEvent_Visualizer->SetActive(true);
    if (label_Date) label_Date->SetText(fmt::format("{}/{}/{}", currentTime.day, currentTime.month, currentTime.year));
    applyStyle();
    setLanguageLabelAddEvent();
    if (event_Visualizer) event_Visualizer->SetActive(false);
    if (field_Name) field_Name->SetText(ev->name);
    // Must follow setLanguageLabelAddEvent(), which writes the general title into this same label.
    if (!add_event_labels.empty() && add_event_labels[0]) add_event_labels[0]->SetText(ev->name);
    if (field_Description) field_Description->SetText(ev->description);
    const Color marker = FlatCalendarStyle2::Current().color_bubbleSelectionMarker;
    if (ev->time) {
        selected_hours = ev->time->hours;
        selected_minutes = ev->time->minutes;
        if (selected_hours < int(hourButtons.size()))
            if (Text* t = ButtonText(hourButtons[size_t(selected_hours)].Get())) t->color = marker;
        // Buttons stand for steps of five, so minute 37 highlights index 7, the button for 35.
        // selected_minutes stays 37, so confirming without a new pick keeps the exact minute.
        if (selected_minutes / 5 < int(minuteButtons.size()))
            if (Text* t = ButtonText(minuteButtons[size_t(selected_minutes / 5)].Get())) t->color = marker;
    } else {
        // An event without time has nothing to show in the pickers: the student picks one.
        selected_hours = -1;
        selected_minutes = -1;
    }
    SetPlaceholder(field_Name.Get(), "");
    SetPlaceholder(field_Description.Get(), "");
    modifingEvent = ev;
    // The handler flips the switch, so it is called only when the event and the switch differ.
    // With the switch on and an event whose alarm is off, one flip turns it off.
    if (ev->alarm != currentAlarmValue) evtListener_onAlarm_Enable_Disable();
}

void FlatCalendar2::evtListener_onAlarm_Enable_Disable() {
    if (currentAlarmValue) {
        currentAlarmValue = false;
        PaintSwitch(btn_AddEvent.size() > 3 ? btn_AddEvent[3].Get() : nullptr, kAlarmOffGrey, CalendarTexts::AlarmOff());
    } else {
        resetAlarmSwitch();
    }
}

// Resets every hour first so that a single one stands out. The hour is stored even when no button
// matches it.
void FlatCalendar2::onSliderHoursSelect(int hour) {
    resetPickers(hourButtons);
    if (hour >= 0 && hour < int(hourButtons.size()))
        if (Text* t = ButtonText(hourButtons[size_t(hour)].Get())) {
            t->color = FlatCalendarStyle2::Current().color_bubbleSelectionMarker;
            t->resizeTextMaxSize += 10;
        }
    selected_hours = hour;
}

void FlatCalendar2::onSliderMinutesSelect(int minute) {
    resetPickers(minuteButtons);
    // Takes minutes and finds the button by division: 35 gives index 7.
    if (minute / 5 < int(minuteButtons.size()))
        if (Text* t = ButtonText(minuteButtons[size_t(minute / 5)].Get())) {
            t->color = FlatCalendarStyle2::Current().color_bubbleSelectionMarker;
            t->resizeTextMaxSize += 10;
        }
    selected_minutes = minute;
}

// Checks name, description and time in that order and stops at the first one missing. The editor
// then stays open with its input kept, and the message appears in the field concerned or in the
// time error text.
void FlatCalendar2::evtListener_AddNewEvent() {
    const std::string name = field_Name ? field_Name->text() : std::string();
    const std::string description = field_Description ? field_Description->text() : std::string();
    if (name.empty()) {
        SetPlaceholder(field_Name.Get(), CalendarTexts::Message(current_UiLanguage, "nameMissing"));
        engine::Log("Name is Required");
        return;
    }
    if (description.empty()) {
        SetPlaceholder(field_Description.Get(), CalendarTexts::Message(current_UiLanguage, "descriptionMissing"));
        engine::Log("Description is Required");
        return;
    }
    if (selected_hours == -1 || selected_minutes == -1) {
        engine::Log("Time is Required");
        if (field_timeError) field_timeError->SetText(CalendarTexts::Message(current_UiLanguage, "timeMissing"));
        return;
    }
    // Editing also builds a new object, with seconds set to 0. Since fired alarms are compared by
    // identity, the edited event counts as not yet notified.
    auto ev = MakeEvent(name, description, EventTime{selected_hours, selected_minutes, 0});
    ev->alarm = currentAlarmValue;
    // modifyEvent() needs the original to be in the selected day's list still; otherwise it stores
    // nothing.
    if (modifingEvent) modifyEvent(currentTime.year, currentTime.month, currentTime.day, modifingEvent, ev);
    else addEvent(currentTime.year, currentTime.month, currentTime.day, ev);
    modifingEvent.reset();
    if (addEvent_Visualizer) addEvent_Visualizer->SetActive(false);
    markSelectionDay(currentTime.day);
    // Day d has its button at index d - 1, so the 15th uses index 14. The dot is optional, like
    // the buttons.
    if (currentTime.day >= 1 && currentTime.day <= int(sliderDaysButtons.size()) && sliderDaysButtons[size_t(currentTime.day - 1)])
        if (Object* dot = sliderDaysButtons[size_t(currentTime.day - 1)]->GetObject()->FindChild("Dot")) dot->SetActive(true);
    // Needed after an edit as well: the export inside modifyEvent() ran between the removal and
    // the addition, so that file lacks the new event.
    if (!filePath.empty()) exportFlatCalendarEvents(filePath);
    updateCalendar(currentTime.month, currentTime.year);
    for (auto* list : {&hourButtons, &minuteButtons})
        for (auto& b : *list)
            if (Text* t = ButtonText(b.Get())) t->color = kPickGrey;
    if (field_timeError) field_timeError->SetText("");
    // The next event starts with its alarm on, whatever was chosen for this one.
    if (!currentAlarmValue) resetAlarmSwitch();
}

} // namespace halden
