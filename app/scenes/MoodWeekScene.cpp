/*
 * Builds a chart of seven day lanes, each with an initially invisible mood picture, and a button
 * that leads to the entry of a new mood. The lanes and the date label are only prepared here:
 * their references go to a histogram, which fills them when the calendar reports that it is
 * initialised. The order of the pictures in the histogram's list is therefore the order of the
 * days.
 */
#include "app/scenes/MoodWeekScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "calendar/CalendarInit.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "moods/Histogram.h"
#include "moods/MoodsManager.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {
constexpr Vector2 kChart{theme::contentWidth, 1000};
// Seven lanes of 128 plus the 40 units of side margin need a chart at least 936 wide; on a
// narrower one neighbouring lanes would overlap.
constexpr float kColumnWidth = 128;
} // namespace

void BuildMoodWeekScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    auto* manager = canvas->AddComponent<MoodsManager>();
    manager->spritesMoods = MoodsManager::CatalogueSprites();

    Object* column = ui::Column(canvas, "Week", {.top = 200});
    ui::Label(column, "Title", Content::Text("moods.week.title"), {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 110}});
    Text* label = ui::Label(column, "Dates", "", {.size = theme::fontBody, .color = theme::text, .bold = true, .box = {theme::contentWidth, 70}});
    ui::Label(column, "Hint", Content::Text("moods.week.hint"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 100}});

    Image* chart = ui::Card(column, "Chart", theme::surface, kChart);
    auto letters = Content::List("moods.week.days");
    auto* histogram = canvas->AddComponent<Histogram>();
    histogram->textLimitsWeek = Ref<Text>(label);
    // The four heights, from the unpleasant moods (0) up to the pleasant ones (3).
    histogram->vectorPosition = {{0, 130}, {0, 340}, {0, 550}, {0, 760}};
    // The chart keeps 20 units free on each side and divides the rest into seven equal steps.
    const float step = (kChart.x - 40) / 7;
    for (int i = 0; i < 7; ++i) {
        // The half step gives the centre of a lane. For i = 3 it is 20 + 3.5 steps, exactly the
        // middle of the chart.
        const float x = 20 + step * (i + 0.5f);
        Object* lane = Object::CreateUI("Day " + std::to_string(i), chart->GetObject());
        ui::Place(lane, {0, 0}, {0.5f, 0}, {x, 20}, {kColumnWidth, kChart.y - 40});
        auto* laneImage = lane->AddComponent<Image>();
        laneImage->sprite = ui::RoundedSprite();
        laneImage->type = Image::Type::Sliced;
        // Even lanes get a 10% tint and odd lanes 5%, so neighbouring days can be told apart.
        laneImage->color = Color::Lerp(theme::background, theme::primary, i % 2 ? 0.05f : 0.10f);
        laneImage->raycastTarget = false;
        // A content list with fewer than seven entries leaves the remaining letters blank instead
        // of reading past its end.
        Text* day = ui::Label(lane, "Letter", i < int(letters.size()) ? letters[size_t(i)] : "", {.size = theme::fontSmall, .color = theme::textMuted, .bold = true});
        ui::Place(day->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {kColumnWidth, 70});
        Object* pictureObject = Object::CreateUI("Mood", lane);
        // Anchor and pivot are at the bottom centre, so heights count from the lane's floor to the
        // picture's lower edge. The lowest, 130, clears the letter, which ends at 80; the highest
        // reaches 760 + 116 = 876 in a lane 960 tall.
        ui::Place(pictureObject, {0.5f, 0}, {0.5f, 0}, {0, 0}, {116, 116});
        auto* picture = pictureObject->AddComponent<Image>();
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        // Only the image is disabled, not its object, so a day without a mood shows an empty lane.
        picture->SetEnabled(false);
        histogram->imagesDay.emplace_back(picture);
    }
    ui::Gap(column, 40);
    Button* record = ui::Button(column, "Record", Content::Text("moods.week.record"));

    Object* calendarObject = Object::CreateUI("Calendar", canvas);
    auto* calendar = calendarObject->AddComponent<FlatCalendar2>();
    auto* init = calendarObject->AddComponent<CalendarInit>();
    init->calendar = Ref<FlatCalendar2>(calendar);
    // The chart is drawn in answer to this event, not directly, because it depends on the
    // calendar. The label, heights and seven pictures are already set by this point.
    init->onInitialised.AddListener(histogram, &Histogram::UpdateHistogram);

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::LeadsBackTo(back, scenes::Menu);
    record->onClick.AddListener(canvas, [](Object&) {
        // With no loader instance the button has no effect.
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::MoodEntry);
    });
}

} // namespace halden
