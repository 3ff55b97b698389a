// The calendar screen: the month grid's offsets and steps, today's look, the day's list, the
// selector mode's rows, and the editor's checks with their Spanish messages.
#include "app/scenes/CalendarScene.h"
#include "calendar/EventStore.h"
#include "calendar/FlatCalendar2.h"
#include "calendar/FlatCalendarStyle2.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/ManualClock.h"
#include "platform/text/Culture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/SnapScrollRow.h"
#include "tests/engine/UiTestSupport.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace halden {
namespace {

using engine::Object;
using platform::DateTime;

// Drives the calendar screen on a fixed date and checks its grid, selector rows, editor, event
// detail and colours. Each test builds the scene with `Open`, then either calls the calendar's
// listeners directly or taps through the event system, and reads the result from the widgets, from
// the event store and from the JSON file on disk. Clock, data folder, culture and event store are
// shared by the whole process, so the fixture replaces or empties them before the scene exists.
// Grid cells are addressed by slot: the day plus the month's offset, which is 6 in August 2021.
class CalendarScreenTest : public ::testing::Test {
protected:
    // Fixes today as Tuesday 10 August 2021, 10:00. The store is discarded last, once the new data
    // folder is in place, so events of an earlier test are neither kept in memory nor read from
    // its folder. Ownership of the clock moves to the platform; the raw pointer remains so that a
    // test can change the time.
    CalendarScreenTest() {
        (void)platform::Culture::SetCurrent("es-CO");
        platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = folder.Path()}));
        auto c = std::make_unique<platform::ManualClock>(DateTime(2021, 8, 10, 10, 0, 0));
        clock = c.get();
        previous = platform::Clock::SetInstance(std::move(c));
        EventStore::Discard();
    }
    // Putting the earlier clock back ends the life of the manual one, so `clock` must not be used
    // after this. The store is emptied again because the temporary folder goes away with the
    // fixture.
    ~CalendarScreenTest() override {
        platform::Clock::SetInstance(std::move(previous));
        EventStore::Discard();
    }
    // The calendar takes its first date from the clock while it is built, so a test that needs
    // another day must set the clock before this call. `cal` is a plain pointer into the loaded
    // scene and is null until then.
    void Open() {
        harness.Load(&BuildCalendarScene);
        harness.Step(2);
        cal = Object::FindByName("Canvas/Calendar")->GetComponent<FlatCalendar2>();
    }
    // Slots count from 1 but the vector from 0: `CellText(7)` reads `slots[6]`.
    std::string CellText(int slot) { return cal->slots[size_t(slot - 1)]->Find("Number")->GetComponent<engine::Text>()->text; }
    bool CellShown(int slot) { return cal->slots[size_t(slot - 1)]->Find("Number")->ActiveSelf(); }
    // The placeholder is held as a general component, and the cast is unchecked: it holds only
    // while the field's placeholder is a Text.
    std::string Placeholder(engine::InputField* f) { return static_cast<engine::Text*>(f->placeholder.Get())->text; }
    // Returns the stored bytes unparsed, so tests can compare the exact format; a file that does
    // not exist gives "".
    std::string File() {
        std::ifstream in(folder / "events.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempFolder folder;
    engine::testing::Harness harness;
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Clock> previous;
    FlatCalendar2* cal = nullptr;
};

TEST_F(CalendarScreenTest, MonthOffsetsForBothWeekStarts) {
    // August 2021 begins on a Sunday.
    EXPECT_EQ(FlatCalendar2::DayOffset(2021, 8, false), 6);
    // A month that begins on a Sunday gets 7 here, not 0. With weeks from Monday it has six cells
    // before day 1.
    EXPECT_EQ(FlatCalendar2::DayOffset(2021, 8, true), 7);
    Open();
    EXPECT_EQ(cal->currentTime.dayOffset, 6);
    EXPECT_FALSE(CellShown(6));
    // Offset 6 puts day 1 in slot 7 and day 31 in slot 37; the cells on either side, 6 and 38,
    // hide their numbers.
    EXPECT_EQ(CellText(7), "1");
    EXPECT_EQ(CellText(37), "31");
    EXPECT_FALSE(CellShown(38));
    EXPECT_EQ(cal->label_month->text, "Agosto");
    // Index 2 is Wednesday, so the header row starts on Monday, in step with offset 6.
    EXPECT_EQ(cal->daysOfWeek_events_label[2]->text, "MIÉ");
    EXPECT_EQ(cal->label_dayOfWeek->text, "Martes");
}

TEST_F(CalendarScreenTest, StepsAcrossYearsAndLeapFebruaries) {
    // Starts on a leap day, the one date that does not exist a year later.
    clock->Set(DateTime(2024, 2, 29, 9, 0, 0));
    Open();
    EXPECT_EQ(cal->currentTime.totalDays, 29);
    cal->evtListener_NextYear();
    EXPECT_EQ(cal->currentTime.year, 2025);
    EXPECT_EQ(cal->currentTime.month, 2);
    // A year step goes to day 1 instead of keeping the 29th, which February 2025 does not have.
    EXPECT_EQ(cal->currentTime.day, 1);
    EXPECT_EQ(cal->currentTime.totalDays, 28);
    // Eleven steps from February 2025 cross the year's end once and land on January 2026; the step
    // back below crosses it the other way.
    for (int i = 0; i < 11; ++i) cal->evtListener_NextMonth();
    EXPECT_EQ(cal->currentTime.month, 1);
    EXPECT_EQ(cal->currentTime.year, 2026);
    cal->evtListener_PreviousMonth();
    EXPECT_EQ(cal->currentTime.month, 12);
    EXPECT_EQ(cal->currentTime.year, 2025);
    EXPECT_EQ(cal->label_year->text, "2025");
    EXPECT_EQ(cal->label_month->text, "Diciembre");
}

TEST_F(CalendarScreenTest, TodayKeepsItsLookUntilTheMonthChanges) {
    Open();
    // Day 10 is slot 16, index 15. Child 0 of a cell is the bubble that marks today or the
    // selected day.
    Object* today = cal->slots[size_t(10 + 6 - 1)]->GetChild(0);
    EXPECT_TRUE(today->ActiveSelf());
    uitest::Pointer(harness).Tap(cal->slots[size_t(20 + 6 - 1)].Get());  // a day without its bubble takes the tap too
    EXPECT_EQ(cal->currentTime.day, 20);
    EXPECT_EQ(cal->label_dayNumber->text, "20");
    // Selecting the 20th moves the selection, but today's own mark must not go with it.
    EXPECT_TRUE(today->ActiveSelf());
    cal->evtListener_NextMonth();
    EXPECT_FALSE(today->ActiveSelf()) << "September: the cell holds another day";
    cal->evtListener_PreviousMonth();
    // Today's look is worked out again whenever the month is shown, so it returns with August.
    EXPECT_TRUE(cal->slots[size_t(10 + 6 - 1)]->GetChild(0)->ActiveSelf());
}

TEST_F(CalendarScreenTest, TheEditorChecksInOrderAndStoresOneEventPerDay) {
    Open();
    std::vector<std::string> days;
    cal->setCallback_OnDaySelected([&](TimeObj t) { days.push_back(std::to_string(t.day)); });
    int eventsSelected = 0;
    cal->setCallback_OnEventSelected([&](TimeObj, std::vector<EventRef>) { ++eventsSelected; });
    // Writes a mood record on the selected day, the 10th, so that day has an event to report and,
    // later, one to replace.
    cal->PushEvent("Alegría", "Alegría,,,");
    // The listener takes a slot, not a day: 10 + 6 is slot 16.
    cal->evtListener_DaySelected(10 + 6);
    EXPECT_EQ(eventsSelected, 1);
    cal->evtListener_DaySelected(11 + 6);
    EXPECT_EQ(days, (std::vector<std::string>{"10", "11"}));
    // The event callback fires only for a day that has events. The 11th has none, so it reaches
    // `days` but leaves this count at 1.
    EXPECT_EQ(eventsSelected, 1);
    // The editor writes to the selected day, so the 10th has to be chosen again before it opens.
    cal->evtListener_DaySelected(10 + 6);

    cal->evtListener_ShowAddEvent();
    EXPECT_EQ(cal->label_Date->text, "10/8/2021");
    EXPECT_EQ(cal->add_event_labels[0]->text, "Nuevo Evento");
    cal->evtListener_AddNewEvent();  // name and description both empty: only the name's message
    EXPECT_EQ(Placeholder(cal->field_Name.Get()), "Nombre del evento es obligatorio!");
    // The checks stop at the first one that fails, so the description has no message until the
    // name is filled in.
    EXPECT_EQ(Placeholder(cal->field_Description.Get()), "");
    EXPECT_TRUE(harness.Log().Contains("Name is Required"));
    cal->field_Name->SetText("Clase de yoga");
    cal->evtListener_AddNewEvent();
    EXPECT_EQ(Placeholder(cal->field_Description.Get()), "Se requiere descripción del evento!");
    cal->field_Description->SetText("Con Camila en el coliseo");
    cal->onSliderHoursSelect(18);
    cal->evtListener_AddNewEvent();  // no minute picked
    EXPECT_EQ(cal->field_timeError->text, "*Se requiere tiempo de evento!");
    // A refused save keeps what was typed; only the missing part has to be added.
    EXPECT_EQ(cal->field_Name->text(), "Clase de yoga");
    cal->onSliderMinutesSelect(30);
    // The alarm starts on, so one toggle turns it off, which the list and the file below confirm.
    cal->evtListener_onAlarm_Enable_Disable();
    cal->evtListener_AddNewEvent();
    EXPECT_FALSE(cal->addEvent_Visualizer->ActiveSelf());
    auto list = FlatCalendar2::getEventList(2021, 8, 10);
    ASSERT_EQ(list.size(), 1u);  // it replaced the mood record
    EXPECT_EQ(list[0]->name, "Clase de yoga");
    EXPECT_FALSE(list[0]->alarm);
    // Compares the whole file, which pins the key order, the padded date and the seconds written
    // as 00. It also shows that the mood record is gone from disk, not just from memory.
    EXPECT_EQ(File(), R"([{"alarm":false,"day":"2021-08-10T18:30:00","name":"Clase de yoga","description":"Con Camila en el coliseo"}])");
    // A name outside the catalogue: no picture in its cell.
    EXPECT_FALSE(cal->slots[size_t(10 + 6 - 1)]->Find("Icon")->GetComponent<engine::Image>()->IsEnabled());
    // Opening again starts with the alarm on.
    cal->evtListener_ShowAddEvent();
    EXPECT_TRUE(cal->currentAlarmValue);
}

TEST_F(CalendarScreenTest, EditingAMoodRecordKeepsItsTime) {
    // The 20 seconds are there to be dropped: events keep hours and minutes, and the file below
    // has 10:37:00.
    clock->Set(DateTime(2021, 8, 10, 10, 37, 20));
    Open();
    cal->PushEvent("Miedo", "Miedo,,,");
    EventRef ev = EventStore::FirstEvent(2021, 8, 10);
    cal->evtListener_ModifyEvent(ev);
    // Opening an event for editing copies its time into the editor's selection, so saving without
    // touching the sliders passes the time check and keeps 10:37.
    EXPECT_EQ(cal->selected_hours, 10);
    EXPECT_EQ(cal->selected_minutes, 37);
    EXPECT_EQ(cal->add_event_labels[0]->text, "Miedo");
    cal->evtListener_AddNewEvent();
    auto now = EventStore::FirstEvent(2021, 8, 10);
    // Saving an edit puts a new event in place of the old one, so a reference taken before the
    // save no longer points to what is stored.
    EXPECT_NE(now, ev);
    EXPECT_EQ(now->time->minutes, 37);
    EXPECT_NE(File().find("2021-08-10T10:37:00"), std::string::npos);
    // "Miedo" is in the mood catalogue, so its cell shows the picture of that name.
    EXPECT_EQ(cal->slots[size_t(10 + 6 - 1)]->Find("Icon")->GetComponent<engine::Image>()->sprite->name(), "Miedo");

    // An edit left with the close button ends there: the next event written is a new one, on the
    // day it is written for.
    cal->evtListener_ModifyEvent(now);
    cal->evtListener_ShowAddEvent();  // closes
    cal->evtListener_DaySelected(12 + 6);
    // The same listener opens and closes the editor: the call above closed it, and this one opens
    // it afresh for the 12th.
    cal->evtListener_ShowAddEvent();
    cal->field_Name->SetText("Parcial de cálculo");
    cal->field_Description->SetText("Repasar el capítulo 3");
    cal->onSliderHoursSelect(8);
    cal->onSliderMinutesSelect(0);
    cal->evtListener_AddNewEvent();
    ASSERT_TRUE(FlatCalendar2::checkEventExist(2021, 8, 12));
    EXPECT_EQ(EventStore::FirstEvent(2021, 8, 12)->name, "Parcial de cálculo");
    // Compares references, not contents: were the abandoned edit still active, this save would
    // have replaced the event on the 10th.
    EXPECT_EQ(EventStore::FirstEvent(2021, 8, 10), now) << "the mood record is untouched";
}

// The selector mode, tapped through the event system: the switch, a day, a month and a year.
TEST_F(CalendarScreenTest, TheSelectorChoosesDaysMonthsAndYearsAndTheGridFollows) {
    Open();
    cal->PushEvent("Alegría", "Alegría,,,");
    uitest::Pointer finger(harness);
    // An ASSERT inside a lambda leaves only the lambda, so after a missing object the test goes on
    // and later checks fail too. Hidden objects are not found, so a tap also proves that its
    // target is shown.
    auto tap = [&](const std::string& path) {
        Object* o = Object::FindByName("Canvas/Calendar/" + path);
        ASSERT_NE(o, nullptr) << path << " is not shown";
        finger.Tap(o);
        harness.Step(20);  // the rows glide to the choice
    };
    // Inactive children are included, so the indexes do not shift with what is visible. In the day
    // row, text 0 is the one the marker colours and text 1 is the weekday.
    auto texts = [](const engine::Ref<engine::Button>& b) { return b->GetObject()->GetComponentsInChildren<engine::Text>(true); };
    auto marked = [&](const engine::Ref<engine::Button>& b) { return texts(b)[0]->color == FlatCalendarStyle2::Current().color_bubbleSelectionMarker; };
    // The day row hides the buttons a month does not need, so its length is the number of active
    // ones, not the size of the vector.
    auto activeDays = [&] {
        int n = 0;
        for (auto& b : cal->sliderDaysButtons) n += b->GetObject()->ActiveSelf();
        return n;
    };
    // A bare rectangle takes the place of the day's list, so the test can see its top edge move:
    // 150 in selector mode, 0 with the grid.
    Object* list = Object::CreateUI("List", Object::FindByName("Canvas"));
    cal->eventsScrollView = engine::Ref<engine::RectTransform>(list->GetRectTransform());
    const std::string slide = "Column/Slide/";

    EXPECT_FALSE(cal->InSelectorMode());
    tap("Toolbar/Slide_Grid_Switch_Button");
    ASSERT_TRUE(cal->InSelectorMode());
    EXPECT_FALSE(cal->grid->ActiveSelf());
    EXPECT_EQ(Object::FindByName("Canvas/Calendar/Toolbar/Slide_Grid_Switch_Button/Label")->GetComponent<engine::Text>()->text, "Ver el mes");
    EXPECT_EQ(list->GetRectTransform()->offsetMax().y, 150);
    // August 2021: 31 days, the 10th (a Tuesday, today, with its mood) marked and at the centre.
    EXPECT_EQ(activeDays(), 31);
    EXPECT_EQ(texts(cal->sliderDaysButtons[9])[1]->text, "Martes");
    EXPECT_TRUE(marked(cal->sliderDaysButtons[9]));
    EXPECT_FALSE(marked(cal->sliderDaysButtons[10]));
    EXPECT_TRUE(cal->sliderDaysButtons[9]->GetObject()->FindChild("Dot")->ActiveSelf());
    EXPECT_FALSE(cal->sliderDaysButtons[10]->GetObject()->FindChild("Dot")->ActiveSelf());
    EXPECT_EQ(texts(cal->sliderMonthsButtons[0])[0]->text, "Enero");
    EXPECT_TRUE(marked(cal->sliderMonthsButtons[7]));
    // The years reach ten to either side of the current one: 2021 sits at index 10, between 2011
    // at 0 and 2031 at 20.
    EXPECT_EQ(texts(cal->sliderYearsButtons[0])[0]->text, "2011");
    EXPECT_EQ(texts(cal->sliderYearsButtons[20])[0]->text, "2031");
    // Indexes from 0 for the day, month and year rows: the 10th is 9, August is 7 and the current
    // year is 10.
    const int centred[] = {9, 7, 10};
    for (size_t row = 0; row < 3; ++row) EXPECT_EQ(cal->scrollRects[row]->NearestIndex(), centred[row]) << "row " << row;
    ASSERT_EQ(cal->eventObjcContent->ChildCount(), 1);
    EXPECT_FALSE(cal->noEvents->ActiveSelf());

    tap(slide + "SlideHeader/Row/Content/Day 12");
    EXPECT_EQ(cal->currentTime.day, 12);
    EXPECT_TRUE(marked(cal->sliderDaysButtons[11]));
    // Choosing a day moves the marker, while the dot stays because it depends on the day having an
    // event.
    EXPECT_FALSE(marked(cal->sliderDaysButtons[9]));
    EXPECT_TRUE(cal->sliderDaysButtons[9]->GetObject()->FindChild("Dot")->ActiveSelf()) << "the day keeps its dot";
    EXPECT_EQ(cal->scrollRects[0]->NearestIndex(), 11);
    harness.Step();
    EXPECT_EQ(cal->eventObjcContent->ChildCount(), 0) << "the 12th has no event";
    EXPECT_TRUE(cal->noEvents->ActiveSelf());

    tap(slide + "SlideSubHeader/Row/Content/Month 9");
    EXPECT_EQ(cal->currentTime.month, 9);
    // A new month starts at day 1, so the chosen 12th is not carried over, and the day row glides
    // back to its first button.
    EXPECT_EQ(cal->currentTime.day, 1);
    EXPECT_EQ(activeDays(), 30);
    EXPECT_EQ(cal->scrollRects[0]->NearestIndex(), 0);
    EXPECT_EQ(cal->scrollRects[1]->NearestIndex(), 8);

    // A year: January 1 of it, and the year row centred on it again (so the next year is always
    // next to it).
    for (const char* year : {"2022", "2023", "2024"}) {
        // Buttons are named from 1, so "Year 12" is index 11, one to the right of the centre. The
        // row is filled again around each choice, so the same button gives 2022, then 2023, then
        // 2024.
        tap(slide + "SlideBody/Row/Content/Year 12");
        EXPECT_EQ(cal->currentTime.year, std::atoi(year));
        EXPECT_EQ(texts(cal->sliderYearsButtons[10])[0]->text, year);
    }
    EXPECT_EQ(cal->currentTime.month, 1);
    EXPECT_EQ(cal->currentTime.day, 1);
    // Ten years before the centre: 2024 - 10 = 2014.
    EXPECT_EQ(texts(cal->sliderYearsButtons[0])[0]->text, "2014");
    EXPECT_TRUE(marked(cal->sliderYearsButtons[10]));
    EXPECT_FALSE(marked(cal->sliderYearsButtons[11]));
    EXPECT_EQ(cal->scrollRects[2]->NearestIndex(), 10);
    tap(slide + "SlideSubHeader/Row/Content/Month 2");
    EXPECT_EQ(activeDays(), 29) << "February of a leap year";

    // Back to the grid: February 2024 (it begins on a Thursday), and today's cell of August is a
    // plain day again.
    tap("Toolbar/Slide_Grid_Switch_Button");
    EXPECT_FALSE(cal->InSelectorMode());
    EXPECT_FALSE(cal->slider->ActiveSelf());
    EXPECT_EQ(list->GetRectTransform()->offsetMax().y, 0);
    EXPECT_EQ(cal->label_month->text, "Febrero");
    EXPECT_EQ(cal->label_year->text, "2024");
    // Thursday gives offset 3, so day 1 is in slot 4 and day 29 in slot 32.
    EXPECT_EQ(CellText(4), "1");
    EXPECT_EQ(CellText(32), "29");
    EXPECT_FALSE(cal->slots[size_t(10 + 6 - 1)]->GetChild(0)->ActiveSelf());
    EXPECT_EQ(Object::FindByName("Canvas/Calendar/Toolbar/Slide_Grid_Switch_Button/Label")->GetComponent<engine::Text>()->text, "Elegir fecha");
}

// The detail of a day's event, opened from its row: its texts, and its own delete button.
TEST_F(CalendarScreenTest, TheDetailShowsTheEventAndDeletesIt) {
    Open();
    // The event takes its time from the fixed clock, which is why the detail reads 10:00. The
    // description is kept as written, empty fields included.
    cal->PushEvent("Tristeza", "Tristeza,Soledad,,");
    harness.Step();
    ASSERT_EQ(cal->eventObjcContent->ChildCount(), 1);
    uitest::Pointer finger(harness);
    finger.Tap(cal->eventObjcContent->GetChild(0));
    ASSERT_TRUE(cal->event_Visualizer->ActiveSelf());
    // Works only while the detail is open: a hidden label is not found, and the null result would
    // be used unchecked.
    auto text = [&](const char* name) { return Object::FindByName(std::string("Canvas/EventDetail/Card/") + name)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Name"), "Tristeza");
    EXPECT_EQ(text("Time"), "10:00");
    EXPECT_EQ(text("Description"), "Tristeza,Soledad,,");
    finger.Tap(Object::FindByName("Canvas/EventDetail/Card/Buttons/Delete"));
    EXPECT_FALSE(cal->event_Visualizer->ActiveSelf());
    EXPECT_FALSE(FlatCalendar2::checkEventExist(2021, 8, 10));
    // Deleting the last event writes an empty array, so the event does not come back when the file
    // is read again.
    EXPECT_EQ(File(), "[]");
}

// The five colour styles over the whole screen: the grid card, the day numbers (black only in
// style 4), the markers; a number outside 0 to 4 keeps the colours. An event without alarm is
// drawn grey in the day's list.
TEST_F(CalendarScreenTest, StylesPaintTheScreenAndAnEventWithoutAlarmIsGrey) {
    Open();
    auto rgb = [](int r, int g, int b) { return engine::Color(r / 255.f, g / 255.f, b / 255.f, 1); };
    const engine::Color white = rgb(255, 255, 255), black = rgb(0, 0, 0);
    struct Case {
        int style;
        engine::Color topGrid, number, marker;
    };
    // The order counts: style 9 is out of range and must keep the colours of the style applied
    // just before it, so its row repeats style 4 and has to follow it.
    const Case cases[] = {{0, rgb(92, 103, 80), white, rgb(231, 199, 148)},  {1, rgb(118, 42, 42), white, rgb(244, 209, 187)},
                          {2, rgb(193, 146, 154), white, rgb(105, 49, 50)}, {3, rgb(3, 68, 83), white, rgb(228, 173, 67)},
                          {4, rgb(3, 68, 83), black, rgb(88, 54, 108)},     {9, rgb(3, 68, 83), black, rgb(88, 54, 108)}};
    auto numberColour = [&](int slot) { return cal->slots[size_t(slot - 1)]->Find("Number")->GetComponent<engine::Text>()->color; };
    for (const Case& c : cases) {
        // The style is set first and the grid refreshed after it, so the cells are repainted in
        // the new colours before they are read.
        cal->setUIStyle(c.style);
        cal->refreshCalendar();
        SCOPED_TRACE(c.style);
        EXPECT_EQ(Object::FindByName("Canvas/Calendar/Column/Top_Grid")->GetComponent<engine::Image>()->color, c.topGrid);
        EXPECT_EQ(numberColour(20 + 6), c.number);
        // The selected number takes the card's colour so that it stands out on its bubble; in
        // style 4 this differs from the black of the other days.
        EXPECT_EQ(numberColour(10 + 6), c.topGrid) << "the selected day's number";
        EXPECT_EQ(cal->label_dayNumber->color, c.marker);
        EXPECT_EQ(Object::FindByName("Canvas/Calendar/Toolbar/Calendar_Btn")->GetComponent<engine::Image>()->color, c.marker);
    }
    cal->setUIStyle(3);
    cal->PushEvent("Alegría", "Alegría,,,");
    // Reads the last row in the list, the one added most recently.
    auto item = [&] { return cal->eventObjcContent->GetChild(cal->eventObjcContent->ChildCount() - 1)->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(item(), rgb(210, 120, 15));
    EventStore::FirstEvent(2021, 8, 10)->alarm = false;
    // Changing the event directly does not redraw anything, so the list is filled again before the
    // colour is read.
    cal->populateEventVisualizer();
    EXPECT_EQ(item(), rgb(130, 130, 130));
}

} // namespace
} // namespace halden
