/*
 * Builds the calendar scene: a month grid and a selector of days, months and years as two views in
 * one column, the selected day's event list, and two hidden panels for an event's detail and its
 * editor. The widgets are mostly blank shells that are handed to one FlatCalendar2 component,
 * which fills and drives them. Repeated widgets go into its lists while they are built, so their
 * order there is their meaning; single ones are assigned in one block near the end. This has to be
 * finished before the calendar starts, because it adds its own listeners then. Mood icons reach it
 * through MoodsManager, and its alarms go out through CalendarInit to AlarmNotice.
 */
#include "app/scenes/CalendarScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "calendar/AlarmNotice.h"
#include "calendar/CalendarInit.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScrollRow.h"
#include "engine/ui/Text.h"
#include "moods/MoodsManager.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

#include <fmt/format.h>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// Side of a square day cell. Seven cells with six gaps of 4 take 934 across, and the month card's
// height is worked out from it too.
constexpr float kCell = 130;

// One cell of the grid: bubble and button on the cell; today layer, day layer, icon, number,
// and a clear layer that takes the taps.
Object* Cell(Object* row, int n) {
    // The child names and their order are part of what the calendar receives, since it is given
    // the cell alone. Later children are drawn over earlier ones, so the number stays above the
    // icon and the today mark.
    Object* cell = Object::CreateUI("Slot_" + std::to_string(n), row);
    cell->GetRectTransform()->sizeDelta = {kCell, kCell};
    auto* bubble = cell->AddComponent<Image>();
    bubble->sprite = ui::CircleSprite();
    bubble->preserveAspect = true;
    auto* button = cell->AddComponent<Button>();
    button->targetGraphic = bubble;
    // At 16 smaller than the cell, the today circle leaves a rim of 8 where the bubble behind it
    // can show. Its low alpha lets the bubble through as well, so a day can be both today and
    // selected.
    Image* today = ui::Picture(cell, "Today", ui::CircleSprite(), {kCell - 16, kCell - 16});
    today->color = Color(theme::accent.r, theme::accent.g, theme::accent.b, 0.35f);
    today->raycastTarget = false;
    Object* dayLayer = Object::CreateUI("Day", cell);
    ui::Stretch(dayLayer);
    Image* icon = ui::Picture(cell, "Icon", nullptr, {64, 64});
    ui::Place(icon->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 6}, {64, 64});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* number = ui::Label(cell, "Number", "", {.size = theme::fontSmall - 4, .color = theme::text, .bold = true});
    ui::Place(number->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -4}, {kCell, 60});
    number->raycastTarget = false;
    // The bubble is hidden on every day but the selected one: the tap lands on this clear layer.
    Image* hit = ui::Picture(cell, "Hit", nullptr);
    ui::Stretch(hit->GetObject());
    hit->color = Color::Clear();
    hit->raycastTarget = true;
    return cell;
}

// Height of a selector strip. Its buttons are 10 lower, and the card around it adds 70 for the
// title, 220 in all; the selector's total height below repeats that sum.
constexpr float kRowHeight = 150;

// A step of the month header: a light arrow on the dark card.
Button* NavButton(Object* row, const std::string& name, const std::string& arrow) {
    Button* b = ui::Button(row, name, arrow, ui::ButtonStyle::Quiet, {100, 100});
    b->colors.normalColor = Color(1, 1, 1, 0.08f);
    b->colors.highlightedColor = Color(1, 1, 1, 0.16f);
    b->colors.pressedColor = Color(1, 1, 1, 0.24f);
    // Same as the normal colour, so an arrow doesn't stay lit after it has been tapped.
    b->colors.selectedColor = b->colors.normalColor;
    // Relies on ui::Button naming its text child "Label"; the result is used unchecked, here and
    // at the other places that recolour a button.
    b->GetObject()->FindChild("Label")->GetComponent<Text>()->color = theme::surface;
    return b;
}

// One snapping row of the selector: a card with its title and a horizontal strip of buttons
// `itemWidth` wide that stops with a button at its centre. Returns the strip's content.
Object* SelectorRow(Object* column, const std::string& name, const std::string& title, float itemWidth, FlatCalendar2* cal) {
    // Nests three objects: the card, a masked view that scrolls and snaps, and the content that
    // moves inside it. The buttons must go into the returned content, since the layout and the
    // width fitting are there.
    Image* card = ui::Card(column, name, theme::surface, {theme::contentWidth, kRowHeight + 70});
    Text* heading = ui::Label(card->GetObject(), "Title", title, {.size = theme::fontSmall - 6, .color = theme::surface, .bold = true,
                                                                   .alignment = TextAnchor::MiddleLeft});
    ui::Place(heading->GetObject(), {0, 1}, {0, 1}, {36, -6}, {600, 60});
    Object* view = Object::CreateUI("Row", card->GetObject());
    ui::Place(view, {0.5f, 0}, {0.5f, 0}, {0, 8}, {theme::contentWidth - 24, kRowHeight});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    view->AddComponent<RectMask2D>();
    view->AddComponent<Image>()->color = Color::Clear();  // drags between the buttons scroll too
    auto* snap = view->AddComponent<SnapScrollRow>();
    // The centre: the selected button stops over it.
    Image* centre = ui::Picture(view, "Centre", ui::RoundedSprite(), {itemWidth, kRowHeight - 10});
    centre->type = Image::Type::Sliced;
    centre->color = Color(1, 1, 1, 0.12f);
    centre->raycastTarget = false;
    Object* content = Object::CreateUI("Content", view);
    RectTransform* rect = content->GetRectTransform();
    // The content takes the view's full height and is pinned to its left edge, so a change of
    // width grows it to the right. The zero width is only a start; the fitter below sets it.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {0, 0};
    auto* layout = content->AddComponent<HorizontalLayoutGroup>();
    // Padding that lets the first and the last button reach the centre. In a view 936 wide with
    // buttons of 150 it is 393, so at rest the first button's middle is at 393 + 75 = 468, half
    // the view.
    const float side = (theme::contentWidth - 24 - itemWidth) / 2;
    layout->padding = {.left = side, .right = side};
    layout->childAlignment = ChildAlignment::MiddleLeft;
    // Buttons keep the width they were given. Stretching them would break the padding above, which
    // is worked out from itemWidth.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // Makes the content as wide as its buttons plus both paddings, which gives the scroll its
    // range.
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = Ref<RectTransform>(view->GetRectTransform());
    scroll->content = Ref<RectTransform>(rect);
    // Rows are stored in the order this is called: days at index 0, months at 1, years at 2.
    cal->scrollRects.emplace_back(snap);
    return content;
}

// A button of a selector row: its texts (the first one the number or name) and, for days, the
// event dot.
Button* SelectorButton(Object* content, const std::string& name, const std::string& text, float width, bool day) {
    // The button is built for a strip whose layout leaves sizes alone, so the width must match the
    // itemWidth passed to SelectorRow for that row.
    Object* o = Object::CreateUI(name, content);
    o->GetRectTransform()->sizeDelta = {width, kRowHeight - 10};
    auto* image = o->AddComponent<Image>();
    // A clear image gives the button an area to tap without a visible face, so the centre
    // highlight shows through.
    image->color = Color::Clear();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    Text* first = ui::Label(o, "Label", text, {.size = day ? theme::fontBody : theme::fontSmall, .color = theme::surface, .bold = true, .minSize = 24});
    // Months and years have one text and let it fill the button. Days go on to get a weekday and a
    // dot, with the number moved to the top to make room.
    if (!day) {
        ui::Stretch(first->GetObject(), 8, 0, 8, 0);
        return button;
    }
    ui::Place(first->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -8}, {width, 64});
    Text* weekday = ui::Label(o, "Weekday", "", {.size = theme::fontSmall - 14, .color = theme::surface, .minSize = 16});
    ui::Place(weekday->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 30}, {width - 8, 40});
    // The dot takes 6 to 24 from the bottom, just under the weekday, which begins at 30. It stays
    // hidden until the day is found to have an event.
    Image* dot = ui::Picture(o, "Dot", ui::CircleSprite(), {18, 18});
    ui::Place(dot->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 6}, {18, 18});
    dot->raycastTarget = false;
    dot->GetObject()->SetActive(false);
    return button;
}

} // namespace

// Creates objects from back to front, as siblings made later cover earlier ones: the calendar,
// then the detail, then the editor, and last the back button and the loader.
void BuildCalendarScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    auto* manager = canvas->AddComponent<MoodsManager>();
    manager->spritesMoods = MoodsManager::CatalogueSprites();

    Object* root = Object::CreateUI("Calendar", canvas);
    ui::Stretch(root);
    auto* cal = root->AddComponent<FlatCalendar2>();
    cal->current_UiLanguage = 2;
    cal->current_UiStyle = 3;
    cal->eventNotification = true;
    // Looks the manager up on each call instead of keeping the pointer from above. With no manager
    // the icon is null, and callers have to accept that.
    cal->iconForName = [](const std::string& name) -> std::shared_ptr<Sprite> {
        MoodsManager* m = MoodsManager::Instance();
        return m ? m->GetSpriteByNameMood(name) : nullptr;
    };

    // The top bar: today and the switch between the month and the selector.
    Object* toolbar = ui::Row(root, "Toolbar", {600, 110}, 16);
    // Two buttons of 200 and 380 with a gap of 16 take 596 of the 600. The bar ends 166 below the
    // top, so the column, which starts at 200, clears it.
    ui::Place(toolbar, {1, 1}, {1, 1}, {-theme::margin, -56}, {600, 110});
    Button* today = ui::Button(toolbar, "Calendar_Btn", Content::Text("calendar.screen.today"), ui::ButtonStyle::Secondary, {200, 110});
    Button* switchMode = ui::Button(toolbar, "Slide_Grid_Switch_Button", Content::Text("calendar.screen.toSelector"), ui::ButtonStyle::Secondary,
                                    {380, 110});
    for (Button* b : {today, switchMode}) b->GetObject()->FindChild("Label")->GetComponent<Text>()->color = theme::text;

    Object* column = ui::Column(root, "Column", {.top = 200, .spacing = 14});
    // ---- the month: header, selected day and grid on one card ----
    constexpr float monthHeight = 10 + 110 + 64 + 60 + 6 * kCell + 8 * 4 + 20;
    Image* gridCard = ui::Card(column, "Top_Grid", theme::surface, {theme::contentWidth, monthHeight});
    Object* month = gridCard->GetObject();
    ui::AsColumn(month, {.top = 10, .spacing = 4});
    Object* header = ui::Row(month, "Header", {theme::contentWidth, 110}, 12);
    Button* prevYear = NavButton(header, "PrevYear", "«");
    Button* prevMonth = NavButton(header, "PrevMonth", "‹");
    Text* monthName = ui::Label(header, "Month", "", {.size = theme::fontBody, .color = theme::surface, .bold = true, .minSize = 28, .box = {300, 110}});
    Text* year = ui::Label(header, "Year", "", {.size = theme::fontBody, .color = theme::surface, .bold = true, .box = {140, 110}});
    Button* nextMonth = NavButton(header, "NextMonth", "›");
    Button* nextYear = NavButton(header, "NextYear", "»");
    Object* dayRow = ui::Row(month, "SelectedDay", {theme::contentWidth, 64}, 12);
    Text* weekday = ui::Label(dayRow, "Weekday", "", {.size = theme::fontSmall, .color = theme::surface, .bold = true, .box = {300, 64}});
    Text* dayNumber = ui::Label(dayRow, "DayNumber", "", {.size = theme::fontSmall, .color = theme::surface, .bold = true, .box = {100, 64}});
    Object* headers = ui::Row(month, "Headers", {theme::contentWidth, 60}, 4);
    // Index 0 to 6 follows the columns from left to right. The texts are blank here, so the
    // builder doesn't fix which weekday comes first.
    for (int i = 0; i < 7; ++i) {
        Text* h = ui::Label(headers, "H" + std::to_string(i), "", {.size = theme::fontSmall - 8, .color = theme::surface, .bold = true, .box = {kCell, 60}});
        cal->daysOfWeek_events_label.emplace_back(h);
    }
    for (int r = 0; r < 6; ++r) {
        Object* row = ui::Row(month, "Week " + std::to_string(r + 1), {theme::contentWidth, kCell}, 4);
        for (int c = 0; c < 7; ++c) {
            // Numbers the cells from 1 across the rows: row 2, column 3 gives 2 * 7 + 3 + 1 = 18,
            // named Slot_18 and stored at slots[17]. The check keeps the count within
            // max_day_slots; once it is passed, later rows stay empty too.
            int n = r * 7 + c + 1;
            if (n > FlatCalendar2::max_day_slots) break;
            cal->slots.emplace_back(Cell(row, n));
        }
    }

    // ---- the selector: rows of days, months and years ----
    Object* selector = Object::CreateUI("Slide", column);
    // Three cards of 220 and two gaps of 14 make 688. The selector shares the column with the
    // month card, and the calendar receives the two as slider and grid.
    selector->GetRectTransform()->sizeDelta = {theme::contentWidth, 3 * (kRowHeight + 70) + 2 * 14};
    ui::AsColumn(selector, {.top = 0, .spacing = 14});
    // A day's button is at index day - 1, so day 31 is sliderDaysButtons[30]. The row always has
    // 31 buttons, also for shorter months.
    Object* days = SelectorRow(selector, "SlideHeader", Content::Text("calendar.screen.dayRow"), 150, cal);
    for (int d = 1; d <= 31; ++d)
        cal->sliderDaysButtons.emplace_back(SelectorButton(days, "Day " + std::to_string(d), std::to_string(d), 150, true));
    Object* months = SelectorRow(selector, "SlideSubHeader", Content::Text("calendar.screen.monthRow"), 260, cal);
    // Month names are left blank for the calendar to fill, with January's place at index 0. The 21
    // year buttons are named by position, not by year, as the years they stand for aren't known
    // here.
    for (int m = 1; m <= 12; ++m) cal->sliderMonthsButtons.emplace_back(SelectorButton(months, "Month " + std::to_string(m), "", 260, false));
    Object* years = SelectorRow(selector, "SlideBody", Content::Text("calendar.screen.yearRow"), 190, cal);
    for (int i = 0; i < 21; ++i) cal->sliderYearsButtons.emplace_back(SelectorButton(years, "Year " + std::to_string(i + 1), "", 190, false));

    // The day's events.
    Object* listHeading = ui::Row(column, "ListHeading", {theme::contentWidth, 100}, 12);
    Text* heading = ui::Label(listHeading, "Heading", "", {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                          .alignment = TextAnchor::MiddleLeft, .box = {520, 90}});
    Button* add = ui::Button(listHeading, "Add_Event_Button", Content::Text("calendar.screen.addEvent"), ui::ButtonStyle::Secondary, {420, 110});
    add->GetObject()->FindChild("Label")->GetComponent<Text>()->color = theme::text;
    // Shown in the list's place while the day has no event (the list itself holds only items).
    Text* noEvents = ui::Label(column, "NoEvents", Content::Text("calendar.screen.noEvents"),
                               {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 100}});
    Object* list = Object::CreateUI("EventsContent", column);
    list->GetRectTransform()->sizeDelta = {theme::contentWidth, 170};
    ui::AsColumn(list, {.top = 0, .spacing = 10});
    // The template of one event of the list.
    Image* item = ui::Card(canvas, "EventTemplate", theme::surface, {theme::contentWidth, 150});
    auto* itemButton = item->GetObject()->AddComponent<Button>();
    itemButton->targetGraphic = item;
    Image* icon = ui::Picture(item->GetObject(), "Icon", nullptr, {90, 90});
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {90, 90});
    icon->preserveAspect = true;
    Text* name = ui::Label(item->GetObject(), "Name", "", {.size = theme::fontBody - 4, .color = theme::surface, .bold = true, .alignment = TextAnchor::MiddleLeft, .minSize = 24});
    ui::Place(name->GetObject(), {0, 0.5f}, {0, 0.5f}, {140, 0}, {380, 100});
    Text* time = ui::Label(item->GetObject(), "Time", "", {.size = theme::fontBody - 4, .color = theme::surface, .alignment = TextAnchor::MiddleLeft});
    ui::Place(time->GetObject(), {0, 0.5f}, {0, 0.5f}, {530, 0}, {140, 100});
    Button* del = ui::IconButton(item->GetObject(), "Delete", Assets::Emoji("🗑️"), theme::surface);
    ui::Place(del->GetObject(), {1, 0.5f}, {1, 0.5f}, {-168, 0}, {120, 120});
    Button* edit = ui::IconButton(item->GetObject(), "Edit", Assets::Emoji("✏️"), theme::surface);
    ui::Place(edit->GetObject(), {1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 120});
    // Kept inactive so the template itself doesn't appear on the screen; the calendar gets it as
    // eventObj.
    item->GetObject()->SetActive(false);

    // ---- the detail of one event ----
    Object* detail = ui::Panel(canvas, "EventDetail", ui::Visibility::Hidden);
    detail->AddComponent<Image>()->color = theme::scrim;
    Image* detailCard = ui::Card(detail, "Card", theme::surface, {theme::dialogWidth, 900});
    ui::PlaceCenter(detailCard->GetObject(), {theme::dialogWidth, 900});
    Object* dcol = ui::AsColumn(detailCard->GetObject(), {.top = theme::cardPadding});
    ui::Label(dcol, "Name", "", {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = 28, .box = {820, 90}});
    ui::Label(dcol, "Time", "", {.size = theme::fontBody, .color = theme::textMuted, .box = {820, 70}});
    ui::Label(dcol, "Description", "", {.size = theme::fontBody, .color = theme::text, .minSize = 24, .box = {820, 300}});
    Object* drow = ui::Row(dcol, "Buttons", {820, theme::buttonHeight});
    ui::Button(drow, "Delete", Content::Text("calendar.screen.delete"), ui::ButtonStyle::Danger, {400, theme::buttonHeight});
    ui::Button(drow, "Edit", Content::Text("calendar.screen.edit"), ui::ButtonStyle::Secondary, {400, theme::buttonHeight});
    Button* detailBack = ui::Button(dcol, "Back", Content::Text("calendar.screen.close"), ui::ButtonStyle::Quiet, {820, theme::buttonHeight});

    // ---- the editor ----
    Object* editor = ui::Panel(canvas, "Editor", ui::Visibility::Hidden);
    editor->AddComponent<Image>()->color = theme::background;
    Object* ecol = ui::Column(editor, "Column", {.top = 170, .spacing = 12});
    Text* title = ui::Label(ecol, "Title", "", {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = 28, .box = {theme::contentWidth, 90}});
    Image* badge = ui::Card(ecol, "DateBadge", theme::primary, {360, 80});
    Text* date = ui::Label(badge->GetObject(), "Date", "", {.size = theme::fontSmall, .color = theme::surface, .bold = true});
    ui::Stretch(date->GetObject());
    Text* nameLabel = ui::Label(ecol, "NameLabel", "", {.size = theme::fontSmall, .color = theme::text, .alignment = TextAnchor::MiddleLeft, .box = {theme::fieldSize.x, 56}});
    InputField* nameField = ui::Field(ecol, "Name", {.placeholder = Content::Text("calendar.screen.namePlaceholder"), .characterLimit = 60});
    Text* descriptionLabel = ui::Label(ecol, "DescriptionLabel", "", {.size = theme::fontSmall, .color = theme::text, .alignment = TextAnchor::MiddleLeft, .box = {theme::fieldSize.x, 56}});
    InputField* descriptionField = ui::Field(ecol, "Description", {.placeholder = Content::Text("calendar.screen.descriptionPlaceholder"), .characterLimit = 200});
    Text* timeLabel = ui::Label(ecol, "TimeLabel", "", {.size = theme::fontSmall, .color = theme::text, .alignment = TextAnchor::MiddleLeft, .box = {theme::fieldSize.x, 56}});
    // Three rows of eight give the hours 0 to 23, stored so that the index is the hour: row 2
    // holds 16 to 23. The object name is padded, H07, while the label reads 7.
    for (int r = 0; r < 3; ++r) {
        Object* row = ui::Row(ecol, "Hours " + std::to_string(r + 1), {theme::contentWidth, 84}, 8);
        for (int h = r * 8; h < r * 8 + 8; ++h) {
            Button* b = ui::Button(row, fmt::format("H{:02}", h), std::to_string(h), ui::ButtonStyle::Quiet, {108, 84});
            cal->hourButtons.emplace_back(b);
        }
    }
    ui::Label(ecol, "MinutesLabel", Content::Text("calendar.screen.minutes"),
              {.size = theme::fontSmall - 6, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft, .box = {theme::fieldSize.x, 48}});
    // Two rows of six give the minutes in steps of five, so the index times 5 is the minute: m = 7
    // is the button "35", in the second row. Other minutes can't be picked here.
    for (int r = 0; r < 2; ++r) {
        Object* row = ui::Row(ecol, "Minutes " + std::to_string(r + 1), {theme::contentWidth, 84}, 8);
        for (int m = r * 6; m < r * 6 + 6; ++m) {
            Button* b = ui::Button(row, fmt::format("M{:02}", m * 5), fmt::format("{:02}", m * 5), ui::ButtonStyle::Quiet, {140, 84});
            cal->minuteButtons.emplace_back(b);
        }
    }
    // Empty at first, but its box is already set, so the buttons below don't have to move when an
    // error is written.
    Text* timeError = ui::Label(ecol, "TimeError", "", {.size = theme::fontSmall, .color = theme::error, .box = {theme::contentWidth, 56}});
    Object* erow = ui::Row(ecol, "Buttons", {theme::contentWidth, theme::buttonHeight});
    Button* alarm = ui::Button(erow, "alarm button", "", ui::ButtonStyle::Secondary, {468, theme::buttonHeight});
    Image* alarmDot = ui::Picture(alarm->GetObject(), "Dot", ui::CircleSprite(), {40, 40});
    ui::Place(alarmDot->GetObject(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {40, 40});
    Button* confirm = ui::Button(erow, "Confirm", "", ui::ButtonStyle::Primary, {468, theme::buttonHeight});
    Button* close = ui::Button(ecol, "Close", Content::Text("calendar.screen.close"), ui::ButtonStyle::Quiet);

    // ---- wiring the calendar ----
    cal->grid = Ref<Object>(month);
    cal->slider = Ref<Object>(selector);
    cal->btn_SwitchModality = Ref<Button>(switchMode);
    cal->btn_prevYear = Ref<Button>(prevYear);
    cal->btn_prevMonth = Ref<Button>(prevMonth);
    cal->btn_nextMonth = Ref<Button>(nextMonth);
    cal->btn_nextYear = Ref<Button>(nextYear);
    cal->btn_calendar = Ref<Button>(today);
    cal->label_month = Ref<Text>(monthName);
    cal->label_year = Ref<Text>(year);
    cal->label_dayOfWeek = Ref<Text>(weekday);
    cal->label_dayNumber = Ref<Text>(dayNumber);
    // The position decides which text goes where: title, time, name, description, confirm, then
    // the list heading in both of the last two places. The confirm label is looked up with true,
    // which includes inactive children, because the editor is hidden at this point.
    cal->add_event_labels = {Ref<Text>(title), Ref<Text>(timeLabel), Ref<Text>(nameLabel), Ref<Text>(descriptionLabel),
                             Ref<Text>(confirm->GetObject()->GetComponentInChildren<Text>(true)), Ref<Text>(heading), Ref<Text>(heading)};
    cal->eventObjcContent = Ref<Object>(list);
    cal->eventObj = Ref<Object>(item->GetObject());
    cal->noEvents = Ref<Object>(noEvents->GetObject());
    cal->event_Visualizer = Ref<Object>(detail);
    cal->event_Visualizer_backButton = Ref<Button>(detailBack);
    // Read by index: 0 opens the editor, 1 is its Close button and 3 the alarm button. The empty
    // Ref at 2 holds the place, and dropping it would shift the alarm.
    cal->btn_AddEvent = {Ref<Button>(add), Ref<Button>(close), Ref<Button>(), Ref<Button>(alarm)};
    cal->addEvent_Visualizer = Ref<Object>(editor);
    cal->btn_Confirm = Ref<Button>(confirm);
    cal->label_Date = Ref<Text>(date);
    cal->field_Name = Ref<InputField>(nameField);
    cal->field_Description = Ref<InputField>(descriptionField);
    cal->field_timeError = Ref<Text>(timeError);
    // The switch names the mode it leads to. This listener runs before the calendar's own (wired
    // when it starts), so the grid still shows the mode being left.
    switchMode->onClick.AddListener(switchMode, [month](Button& b) {
        b.GetObject()->FindChild("Label")->GetComponent<Text>()->SetText(
            Content::Text(month->ActiveSelf() ? "calendar.screen.toGrid" : "calendar.screen.toSelector"));
    });
    auto* init = root->AddComponent<CalendarInit>();
    init->calendar = Ref<FlatCalendar2>(cal);
    // The event is dereferenced without a check, so an alarm must come with a real event.
    init->onAlarm = [](const EventRef& ev) { AlarmNotice::Show(*ev); };

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    for (Object* panel : {detail, editor}) panel->AddComponent<BackClosable>();
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
