// FlatCalendar2: the selector mode, three snapping rows of days, months and years shown in place
// of the month grid. A tap on a day, a month or a year chooses it; every choice redraws the rows
// from the store and the selected date, so the rows hold no state of their own.
#include "calendar/CalendarTexts.h"
#include "calendar/EventStore.h"
#include "calendar/FlatCalendar2.h"
#include "calendar/FlatCalendarStyle2.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollRow.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <cstdlib>

namespace halden {

using engine::Button;
using engine::Color;
using engine::Object;
using engine::Text;
using platform::DateTime;

namespace {

constexpr int kYearButtons = 21;
// Integer division gives 21 / 2 = 10, so index 10 is the middle button with ten years on either
// side; an even count would have no true middle.
constexpr int kYearsEachSide = kYearButtons / 2;

std::vector<Text*> Texts(Button* b) { return b ? b->GetObject()->GetComponentsInChildren<Text>(true) : std::vector<Text*>{}; }

Object* Dot(Button* b) { return b ? b->GetObject()->FindChild("Dot") : nullptr; }

// The number a selector button shows in its first text (0 when it shows none).
int NumberOf(Button* b) {
    // Only the first text is read, so a button's number has to stay in front of its other labels;
    // atoi also gives 0 for text that does not start with a number, which the callers' range
    // checks then refuse.
    auto texts = Texts(b);
    return texts.empty() ? 0 : std::atoi(texts.front()->text.c_str());
}

void Paint(Button* b, Color c) {
    for (Text* t : Texts(b)) t->color = c;
}

// Rows are found by position in scrollRects: 0 for days, 1 for months, 2 for years. A missing or
// empty entry is skipped, so the colours still update without the scroll.
void Snap(const std::vector<engine::Ref<engine::SnapScrollRow>>& rows, size_t row, int index) {
    if (row < rows.size() && rows[row]) rows[row]->SnapTo(index);
}

void SetTopEdge(engine::RectTransform* rect, float aboveAnchor) {
    if (rect) rect->SetOffsetMax({rect->offsetMax().x, aboveAnchor});
}

} // namespace

void FlatCalendar2::wireSelectors() {
    if (btn_SwitchModality) btn_SwitchModality->onClick.AddListener(this, &FlatCalendar2::evtListener_SwitchModality);
    // Each listener keeps its own copy of the Ref and resolves it at the tap, so the chosen method
    // learns which button was pressed. Empty entries get no listener.
    auto bind = [this](std::vector<engine::Ref<Button>>& buttons, void (FlatCalendar2::*choose)(Button*)) {
        for (auto& b : buttons)
            if (Button* button = b.Get())
                button->onClick.AddListener(this, [choose, ref = b](FlatCalendar2& c) { (c.*choose)(ref.Get()); });
    };
    bind(sliderDaysButtons, &FlatCalendar2::onSliderDaySelect);
    bind(sliderMonthsButtons, &FlatCalendar2::onSliderMonthSelect);
    bind(sliderYearsButtons, &FlatCalendar2::onSliderYearSelect);
}

// Choices made in the rows change only currentTime, so leaving the mode has to rebuild the month
// grid from it. Entering it needs the opposite, a refresh of the rows. The top edge of the event
// list moves with the mode, 150 above its anchor beside the rows and 0 beside the grid.
void FlatCalendar2::evtListener_SwitchModality() {
    if (selectorMode_) {
        selectorMode_ = false;
        if (slider) slider->SetActive(false);
        if (grid) grid->SetActive(true);
        updateCalendar(currentTime.month, currentTime.year);
        setTodayLayer(currentDaySlot, isTodayShown());
        SetTopEdge(eventsScrollView.Get(), 0);
    } else {
        selectorMode_ = true;
        if (slider) slider->SetActive(true);
        if (grid) grid->SetActive(false);
        SetTopEdge(eventsScrollView.Get(), 150);
        refreshSelectors();
    }
}

void FlatCalendar2::hideSelectorDots() {
    for (auto& b : sliderDaysButtons)
        if (Object* dot = Dot(b.Get())) dot->SetActive(false);
}

void FlatCalendar2::refreshSelectors() {
    const auto& style = FlatCalendarStyle2::Current();
    // All day buttons are hidden first, because the loop below shows only those the month needs:
    // after a 31-day month, a 28-day February leaves buttons 29 to 31 hidden.
    for (auto& b : sliderDaysButtons)
        if (b) b->GetObject()->SetActive(false);
    hideSelectorDots();
    // The day row: one button per day of the selected month.
    for (int d = 1; d <= currentTime.totalDays && d <= int(sliderDaysButtons.size()); ++d) {
        Button* b = sliderDaysButtons[size_t(d - 1)].Get();
        if (!b) continue;
        b->GetObject()->SetActive(true);
        auto texts = Texts(b);
        // The second text takes the weekday. The first is left as it is, and onSliderDaySelect
        // reads the day from it, so it must match the button's position.
        if (texts.size() > 1) texts[1]->SetText(selectorWeekday(currentTime.year, currentTime.month, d));
        if (checkEventExist(currentTime.year, currentTime.month, d))
            if (Object* dot = Dot(b)) {
                dot->SetActive(true);
                if (auto* img = dot->GetComponent<engine::Image>()) img->color = style.color_bubbleEvent;
            }
        if (d == currentTime.day) {
            Paint(b, style.color_bubbleSelectionMarker);
            Snap(scrollRects, 0, d - 1);
        } else {
            Paint(b, style.color_dayTextNormalGrid);
        }
    }
    // The month row.
    for (int m = 1; m <= 12 && m <= int(sliderMonthsButtons.size()); ++m) {
        Button* b = sliderMonthsButtons[size_t(m - 1)].Get();
        if (!b) continue;
        if (auto texts = Texts(b); !texts.empty()) texts.front()->SetText(CalendarTexts::MonthName(current_UiLanguage, m));
        if (m == currentTime.month) {
            Paint(b, style.color_bubbleSelectionMarker);
            Snap(scrollRects, 1, m - 1);
        } else {
            Paint(b, style.color_dayTextNormalGrid);
        }
    }
    // The year row, centred again on the selected year.
    for (int i = 0; i < kYearButtons && i < int(sliderYearsButtons.size()); ++i) {
        Button* b = sliderYearsButtons[size_t(i)].Get();
        if (!b) continue;
        // With 2024 selected, button 0 shows 2014, button 10 shows 2024 and button 20 shows 2034.
        // The label is also the value onSliderYearSelect reads back, so it must stay a plain
        // number.
        if (auto texts = Texts(b); !texts.empty()) texts.front()->SetText(std::to_string(currentTime.year - kYearsEachSide + i));
        if (i == kYearsEachSide) {
            Paint(b, style.color_bubbleSelectionMarker);
            Snap(scrollRects, 2, i);
        } else {
            Paint(b, style.color_dayTextNormalGrid);
        }
    }
    populateEventVisualizer();
}

void FlatCalendar2::onSliderDaySelect(Button* button) {
    hideSelectorDots();
    const int day = NumberOf(button);
    // A button without a usable number gives 0 and leaves the selected day as it was; the refresh
    // then restores the dots hidden above.
    if (day >= 1 && day <= currentTime.totalDays) currentTime.day = day;
    refreshSelectors();
}

void FlatCalendar2::onSliderMonthSelect(Button* button) {
    hideSelectorDots();
    // Month labels are names in the current language, so the month comes from the button's
    // position instead: index 3 is month 4. An unknown button, or one past the twelfth, changes
    // nothing.
    auto it = std::find_if(sliderMonthsButtons.begin(), sliderMonthsButtons.end(), [&](const auto& b) { return b.Get() == button; });
    if (it != sliderMonthsButtons.end() && it - sliderMonthsButtons.begin() < 12) {
        currentTime.month = int(it - sliderMonthsButtons.begin()) + 1;
        // Going back to day 1 keeps the date valid, as day 31 may not exist in the new month.
        // totalDays has to be set before the refresh, which uses it to decide how many day buttons
        // to show.
        currentTime.day = 1;
        currentTime.totalDays = DateTime::DaysInMonth(currentTime.year, currentTime.month);
        currentTime.dayOffset = DayOffset(currentTime.year, currentTime.month, startWeekFromSunday);
    }
    refreshSelectors();
}

void FlatCalendar2::onSliderYearSelect(Button* button) {
    hideSelectorDots();
    const int year = NumberOf(button);
    // The dates the app can write (four-digit years).
    if (year >= 1 && year <= 9999) {
        currentTime.year = year;
        currentTime.month = 1;
        currentTime.day = 1;
        currentTime.totalDays = DateTime::DaysInMonth(year, 1);
        currentTime.dayOffset = DayOffset(year, 1, startWeekFromSunday);
    }
    refreshSelectors();
}

} // namespace halden
