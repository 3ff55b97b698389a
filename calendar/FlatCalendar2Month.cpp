// FlatCalendar2: the month grid, its labels, the day's event list and the detail view.
#include "calendar/CalendarTexts.h"
#include "calendar/EventStore.h"
#include "calendar/FlatCalendar2.h"
#include "calendar/FlatCalendarStyle2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RawImage.h"
#include "platform/system/Clock.h"
#include "platform/text/Culture.h"

#include <algorithm>
#include <fmt/format.h>

namespace halden {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::Object;
using engine::Text;
using platform::DateTime;

namespace {

// Monday 0 ... Sunday 6.
int MondayIndex(const DateTime& d) { return (d.DayOfWeekNumber() + 6) % 7; }

// Returns null for a missing cell or a child beyond the last, so cells with fewer layers can be
// passed through.
Object* Child(Object* o, int i) { return o && i < o->ChildCount() ? o->GetChild(i) : nullptr; }
Text* NumberText(Object* cell) {
    Object* n = Child(cell, 3);
    return n ? n->GetComponent<Text>() : nullptr;
}
void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// Day d sits in cell d + offset. 1 June 2016 was a Wednesday, so the offset is 2 and day 1 lands
// in cell 3, or in cell 4 when the week starts on Sunday. The largest offset is 7, which puts day
// 31 in cell 38, the last one.
int FlatCalendar2::DayOffset(int year, int month, bool startWeekFromSunday) {
    return MondayIndex(DateTime(year, month, 1)) + (startWeekFromSunday ? 1 : 0);
}

std::string FlatCalendar2::selectorWeekday(int year, int month, int day) const {
    return CalendarTexts::SelectorWeekday(current_UiLanguage, MondayIndex(DateTime(year, month, day)));
}

// Asks for the whole hierarchy, so a grid under a hidden parent counts as not shown. The cell
// methods do nothing in that state, and a grid that comes back needs a redraw.
bool FlatCalendar2::gridShown() const { return grid && grid->ActiveInHierarchy(); }

bool FlatCalendar2::isTodayShown() const {
    DateTime now = platform::Clock::Instance().Now();
    return now.Year() == currentTime.year && now.Month() == currentTime.month;
}

// Reads the clock once so that the fields agree with each other. The weekday name here is the
// invariant culture's, while stepping or selecting a day stores the selector's text in the
// interface language, so the field should not be compared with a fixed name.
void FlatCalendar2::setCurrentTime() {
    DateTime now = platform::Clock::Instance().Now();
    currentTime.year = now.Year();
    currentTime.month = now.Month();
    currentTime.day = now.Day();
    currentTime.dayOfWeek = platform::Culture::Invariant().DayName(now.DayOfWeek());
    currentTime.totalDays = DateTime::DaysInMonth(now.Year(), now.Month());
    currentTime.dayOffset = DayOffset(now.Year(), now.Month(), startWeekFromSunday);
}

// Blanks each cell first and then brings back those the month uses, which leaves cells before day
// 1 and after the last day hidden and not clickable. It relies on dayOffset and totalDays already
// matching the month in currentTime.
void FlatCalendar2::populateAllSlot() {
    if (!gridShown()) return;
    for (auto& cell : slots) {
        if (!cell) continue;
        if (auto* b = cell->GetComponent<Button>()) b->interactable = false;
        if (auto* bubble = cell->GetComponent<Image>()) bubble->SetEnabled(false);
        for (int i = 0; i < 4; ++i) Show(Child(cell.Get(), i), false);
    }
    for (int d = 1; d <= currentTime.totalDays; ++d) {
        // Cells count from 1 and the vector from 0: with an offset of 2, day 30 is cell 32 at
        // index 31.
        int slot = d + currentTime.dayOffset;
        if (slot < 1 || slot > int(slots.size()) || !slots[size_t(slot - 1)]) continue;
        Object* cell = slots[size_t(slot - 1)].Get();
        unmarkSelctionDay(d);
        if (Text* t = NumberText(cell)) t->SetText(std::to_string(d));
    }
}

// Puts a day's cell into its plain state, both when the month is first drawn and when the
// selection leaves it. The cell and the event are looked up through currentTime, so call it before
// changing the month or year there.
void FlatCalendar2::unmarkSelctionDay(int day) {
    if (!gridShown()) return;
    int slot = day + currentTime.dayOffset;
    if (slot < 1 || slot > int(slots.size()) || !slots[size_t(slot - 1)]) return;
    Object* cell = slots[size_t(slot - 1)].Get();
    if (auto* b = cell->GetComponent<Button>()) b->interactable = true;
    if (auto* bubble = cell->GetComponent<Image>()) bubble->SetEnabled(false);
    Show(Child(cell, 1), true);
    Show(Child(cell, 3), true);
    if (Text* t = NumberText(cell)) t->color = FlatCalendarStyle2::Current().color_dayTextNormal;
    Object* icon = Child(cell, 2);
    if (EventRef ev = EventStore::FirstEvent(currentTime.year, currentTime.month, day)) {
        Show(icon, true);
        if (Image* img = icon ? icon->GetComponent<Image>() : nullptr) {
            auto sprite = iconForName ? iconForName(ev->name) : nullptr;
            img->sprite = sprite;
            // A name outside the catalogue has no picture: the cell shows its number only.
            img->SetEnabled(sprite != nullptr);
        }
    } else {
        Show(icon, false);
    }
}

// Layers 0 and 1 exclude each other: a cell shows either the today layer or the ordinary day
// layer.
void FlatCalendar2::setTodayLayer(int slot, bool today) {
    if (!gridShown() || slot < 1 || slot > int(slots.size()) || !slots[size_t(slot - 1)]) return;
    Object* cell = slots[size_t(slot - 1)].Get();
    Show(Child(cell, 0), today);
    Show(Child(cell, 1), !today);
}

// Highlights a day but does not remove the bubble of the one selected before; callers run
// unmarkSelctionDay() first or redraw the grid. While the grid is hidden it returns at once, so
// the day and weekday labels stay unchanged too.
void FlatCalendar2::markSelectionDay(int day) {
    if (!gridShown()) return;
    const auto& style = FlatCalendarStyle2::Current();
    int slot = day + currentTime.dayOffset;
    if (slot >= 1 && slot <= int(slots.size()) && slots[size_t(slot - 1)]) {
        Object* cell = slots[size_t(slot - 1)].Get();
        Image* bubble = cell->GetComponent<Image>();
        if (bubble) bubble->SetEnabled(true);
        DateTime now = platform::Clock::Instance().Now();
        if (now.Year() == currentTime.year && now.Month() == currentTime.month && now.Day() == day) {
            setTodayLayer(slot, true);
            // Remembered so that stepMonth() can find today's cell again when day 1 is selected
            // instead.
            currentDaySlot = slot;
        }
        if (bubble) bubble->color = style.color_bubbleSelectionMarker;
        // Only one number may carry the selected colour, so the numbers are all reset before this
        // cell's is set.
        for (auto& c : slots)
            if (Text* t = NumberText(c.Get())) t->color = style.color_dayTextNormal;
        if (Text* t = NumberText(cell)) t->color = style.color_topGrid;
    }
    setLabelDayOfWeek();
    if (label_dayNumber) {
        label_dayNumber->SetText(std::to_string(day));
        label_dayNumber->color = style.color_bubbleSelectionMarker;
    }
}

void FlatCalendar2::setLabelDayOfWeek() {
    const auto& style = FlatCalendarStyle2::Current();
    const int lang = current_UiLanguage;
    if (label_dayOfWeek) {
        // The weekday is taken from currentTime, not from the day passed to markSelectionDay(), so
        // currentTime.day has to be updated first.
        if (auto name = CalendarTexts::FullWeekday(lang, MondayIndex(DateTime(currentTime.year, currentTime.month, currentTime.day))))
            label_dayOfWeek->SetText(*name);
        label_dayOfWeek->color = style.color_bubbleSelectionMarker;
    }
    for (int cell = 0; cell < 7 && cell < int(daysOfWeek_events_label.size()); ++cell) {
        // With Sunday first, cell 0 gives 6, Sunday, and cell 1 gives 0, Monday.
        int mondayIndex = startWeekFromSunday ? (cell + 6) % 7 : cell;
        if (auto h = CalendarTexts::Header(lang, mondayIndex); h && daysOfWeek_events_label[size_t(cell)])
            daysOfWeek_events_label[size_t(cell)]->SetText(*h);
    }
    if (auto heading = CalendarTexts::Label(lang, "eventsHeading"))
        for (size_t i = 5; i < 7 && i < add_event_labels.size(); ++i)
            if (add_event_labels[i]) add_event_labels[i]->SetText(*heading);
}

// Draws the month held in currentTime and ignores both arguments, so callers must change
// currentTime beforehand, including its dayOffset and totalDays.
void FlatCalendar2::updateCalendar(int month, int year) {
    (void)month;
    (void)year;
    const auto& style = FlatCalendarStyle2::Current();
    populateAllSlot();
    if (label_year) {
        label_year->SetText(std::to_string(currentTime.year));
        label_year->color = style.color_bubbleSelectionMarker;
    }
    if (label_month) {
        label_month->SetText(CalendarTexts::MonthName(current_UiLanguage, currentTime.month));
        label_month->color = style.color_bubbleSelectionMarker;
    }
    markSelectionDay(currentTime.day);
    refreshSelectors();
}

// Redraws the cells and the selection only; the year and month labels and the selector rows need
// updateCalendar().
void FlatCalendar2::refreshCalendar() {
    populateAllSlot();
    markSelectionDay(currentTime.day);
}

void FlatCalendar2::stepMonth(int months, int years) {
    // Both calls find their cells through the old month's values, so they must come before
    // currentTime changes.
    unmarkSelctionDay(currentTime.day);
    if (isTodayShown()) setTodayLayer(currentDaySlot, false);
    int m = currentTime.month + months;
    int y = currentTime.year + years;
    // Handles a step of one month either way: December plus 1 gives 13, which becomes January of
    // the next year, and January minus 1 gives 0, which becomes December of the year before.
    if (m == 13) m = 1, ++y;
    if (m == 0) m = 12, --y;
    // Keeps the year within the range DateTime accepts, as the weekday and month length are
    // computed from it below.
    y = std::clamp(y, 1, 9999);
    currentTime.year = y;
    currentTime.month = m;
    // Day 1 exists in every month, whereas keeping 31 would fail in a month of 30 days.
    currentTime.day = 1;
    currentTime.dayOfWeek = selectorWeekday(y, m, 1);
    currentTime.dayOffset = DayOffset(y, m, startWeekFromSunday);
    currentTime.totalDays = DateTime::DaysInMonth(y, m);
    updateCalendar(m, y);
    markSelectionDay(1);
    // Day 1 is now the selection, so markSelectionDay() skips today's layer unless today is the
    // 1st. Back in the current month, the remembered cell gets it here.
    if (isTodayShown()) setTodayLayer(currentDaySlot, true);
    if (onMonthChanged_) onMonthChanged_(currentTime);
}

void FlatCalendar2::evtListener_NextMonth() { stepMonth(1, 0); }
void FlatCalendar2::evtListener_PreviousMonth() { stepMonth(-1, 0); }
void FlatCalendar2::evtListener_NextYear() { stepMonth(0, 1); }
void FlatCalendar2::evtListener_PreviousYear() { stepMonth(0, -1); }

void FlatCalendar2::evtListener_GoToNowday() {
    // Has to run while currentTime still names the old selection, which setCurrentTime()
    // overwrites.
    unmarkSelctionDay(currentTime.day);
    setCurrentTime();
    updateCalendar(currentTime.month, currentTime.year);
    markSelectionDay(currentTime.day);
    if (onNowDay_) onNowDay_(currentTime);
}

// Turns a cell number into a day, moves the selection there and then tells the listeners.
// onDaySelected_ is called for any valid day, and onEventSelected_ follows only when the day has
// events.
void FlatCalendar2::evtListener_DaySelected(int slot) {
    if (slot < 1 || slot > int(slots.size())) return;
    Text* number = NumberText(slots[size_t(slot - 1)].Get());
    // The number written in the cell wins, and the arithmetic serves cells without one: cell 17
    // with an offset of 2 is day 15.
    int day = slot - currentTime.dayOffset;
    if (number && !number->text.empty()) day = std::atoi(number->text.c_str());
    // Also rejects text that is not a number, for which atoi returns 0.
    if (day < 1 || day > currentTime.totalDays) return;
    unmarkSelctionDay(currentTime.day);
    currentTime.day = day;
    currentTime.dayOfWeek = selectorWeekday(currentTime.year, currentTime.month, day);
    markSelectionDay(day);
    if (onDaySelected_) onDaySelected_(currentTime);
    if (checkEventExist(currentTime.year, currentTime.month, day) && onEventSelected_)
        onEventSelected_(currentTime, getEventList(currentTime.year, currentTime.month, day));
    populateEventVisualizer();
}

namespace {
// Pads to two digits, so 8 and 5 give 08:05. An event without a time gives an empty text.
std::string TimeText(const EventObj& ev) {
    return ev.time ? fmt::format("{:02}:{:02}", ev.time->hours, ev.time->minutes) : std::string();
}
} // namespace

// Rebuilds the selected day's list from the store, one copy of eventObj for each event. Without a
// container or a template only the colours are applied.
void FlatCalendar2::populateEventVisualizer() {
    if (!eventObjcContent || !eventObj) {
        applyStyle();
        return;
    }
    auto events = getEventList(currentTime.year, currentTime.month, currentTime.day);
    if (noEvents) noEvents->SetActive(events.empty());
    // Events without a time count as -1 and come first, and equal times keep their stored order.
    // The list is a copy, so sorting leaves the store's order alone.
    std::stable_sort(events.begin(), events.end(), [](const EventRef& a, const EventRef& b) {
        int ta = a->time ? a->time->TotalSeconds() : -1, tb = b->time ? b->time->TotalSeconds() : -1;
        return ta < tb;
    });
    for (int i = eventObjcContent->ChildCount() - 1; i >= 0; --i) Object::Destroy(eventObjcContent->GetChild(i));
    // Destroy takes effect at the end of the frame: the old items leave the layout now.
    for (int i = eventObjcContent->ChildCount() - 1; i >= 0; --i) eventObjcContent->GetChild(i)->SetActive(false);
    const auto& style = FlatCalendarStyle2::Current();
    for (const EventRef& ev : events) {
        Object* item = Object::Instantiate(eventObj.Get(), eventObjcContent.Get());
        item->SetActive(true);
        Color c = ev->alarm ? style.color_bubbleEvent : Color(130 / 255.f, 130 / 255.f, 130 / 255.f, 1);
        if (auto* img = item->GetComponent<Image>()) img->color = c;
        for (const char* name : {"Delete", "Edit"})
            if (Object* b = item->Find(name))
                if (auto* img = b->GetComponent<Image>()) img->color = style.color_topGrid;
        if (Object* n = item->Find("Name"))
            if (auto* t = n->GetComponent<Text>()) t->SetText(ev->name);
        if (Object* n = item->Find("Time"))
            if (auto* t = n->GetComponent<Text>()) t->SetText(TimeText(*ev));
        if (Object* n = item->Find("Icon"))
            if (auto* img = n->GetComponent<Image>()) {
                auto sprite = iconForName ? iconForName(ev->name) : nullptr;
                img->sprite = sprite;
                img->SetEnabled(sprite != nullptr);
            }
        // The listener captures its own EventRef, because the loop variable refers into a local
        // list that is gone by the time of the click.
        if (auto* b = item->GetComponent<Button>()) b->onClick.AddListener(this, [ev](FlatCalendar2& calendar) { calendar.ShowEvent(ev); });
        if (Object* del = item->Find("Delete"))
            if (auto* b = del->GetComponent<Button>())
                b->onClick.AddListener(this, [ev](FlatCalendar2& calendar) {
                    calendar.removeEvent(calendar.currentTime.year, calendar.currentTime.month, calendar.currentTime.day, ev);
                });
        if (Object* edit = item->Find("Edit"))
            if (auto* b = edit->GetComponent<Button>())
                b->onClick.AddListener(this, [ev](FlatCalendar2& calendar) { calendar.evtListener_ModifyEvent(ev); });
    }
    applyStyle();
}

// Works as a toggle: with the detail view open, a click on any event closes it, and another click
// is needed to open the next one. ev must not be null when the view opens.
void FlatCalendar2::ShowEvent(const EventRef& ev) {
    if (!event_Visualizer) return;
    if (event_Visualizer->ActiveSelf()) {
        event_Visualizer->SetActive(false);
        shownEvent.reset();
        return;
    }
    // The Delete and Edit buttons of the detail view act on this event.
    shownEvent = ev;
    event_Visualizer->SetActive(true);
    auto set = [&](const char* name, const std::string& text) {
        if (Object* o = FindBelow(event_Visualizer.Get(), name))
            if (auto* t = o->GetComponent<Text>()) t->SetText(text);
    };
    set("Name", ev->name);
    set("Time", TimeText(*ev));
    set("Description", ev->description);
}

void FlatCalendar2::evtListenet_VisualizerBackButton() {
    if (event_Visualizer) event_Visualizer->SetActive(false);
    shownEvent.reset();
}

// Changes the style read through FlatCalendarStyle2::Current(), then repaints the named elements.
// Grid cells and date labels take their new colours at the next updateCalendar().
void FlatCalendar2::setUIStyle(int style) {
    current_UiStyle = style;
    FlatCalendarStyle2::changeUIStyle(style);
    applyStyle();
}

Object* FlatCalendar2::FindBelow(Object* o, std::string_view name) {
    for (int i = 0; o && i < o->ChildCount(); ++i) {
        Object* c = o->GetChild(i);
        // A child is tested before its own descendants, so the nearer match on a branch wins.
        if (c->name == name) return c;
        if (Object* f = FindBelow(c, name)) return f;
    }
    return nullptr;
}

namespace {
void PaintAllRawImages(Object* o, Color c) {
    for (auto* raw : o->GetComponentsInChildren<engine::RawImage>(true)) raw->color = c;
}
} // namespace

void FlatCalendar2::applyStyle() {
    const auto& style = FlatCalendarStyle2::Current();
    // Elements are found by name anywhere on the calendar's screen, hidden ones too; an element
    // the screen does not have is skipped.
    Object* root = GetObject();
    while (root->Parent()) root = root->Parent();
    auto paint = [&](const char* name, Color c) {
        // Only the first match is painted, so populateEventVisualizer() has to colour the Delete
        // and Edit buttons of each list item itself.
        if (Object* o = root->name == name ? root : FindBelow(root, name))
            if (auto* img = o->GetComponent<Image>()) img->color = c;
    };
    for (const char* name : {"SlideHeader", "Hours Scroll View", "HoursScrollbar", "MinutesScrollbar"}) paint(name, style.color_slideHeader);
    for (const char* name : {"SlideSubHeader", "Minutes Scroll View"}) paint(name, style.color_slideSubHeader);
    paint("SlideBody", style.color_slideBody);
    for (const char* name : {"Top_Grid", "Delete", "Edit", "+"}) paint(name, style.color_topGrid);
    for (const char* name : {"Calendar_Btn", "Slide_Grid_Switch_Button", "Grid_Slide_Switch_Button", "Add_Event_Button", "Add_Event_Button2"})
        paint(name, style.color_bubbleSelectionMarker);
    for (const char* name : {"grid_slide_center", "slide_grid_center"}) paint(name, style.color_bubbleEvent);
    if (Object* content = FindBelow(root, "EventsContent")) PaintAllRawImages(content, style.color_EventObj);
    if (Object* alarm = FindBelow(root, "alarm button")) {
        auto images = alarm->GetComponentsInChildren<Image>(true);
        if (images.size() > 1) images[1]->color = style.color_bubbleEvent;
        if (Text* t = alarm->GetComponentInChildren<Text>(true)) t->color = style.color_bubbleEvent;
    }
    // The badge behind the date is reached through its label, as the label's parent, and not by
    // name.
    if (label_Date && label_Date->GetObject()->Parent())
        if (auto* badge = label_Date->GetObject()->Parent()->GetComponent<Image>()) badge->color = style.color_topGrid;
}

} // namespace halden
