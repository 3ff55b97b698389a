/*
 * Builds a three-step screen for recording moods on one canvas: a grid to choose from, a paged
 * panel with a level slider for each choice, and a summary with suggested activities. The steps
 * are all built at once; the two panels start hidden and are switched on by the Continue and Done
 * buttons, while the first step stays active beneath them. A slot index from 0 to 3 ties together
 * a level page and a summary card. Most of the behaviour lives in the components attached here, so
 * the work is handing each one its references and connecting the button events in a workable
 * order.
 */
#include "app/scenes/MoodEntryScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "calendar/CalendarInit.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "moods/ActivityRecommendationHandler.h"
#include "moods/ButtonSelectMood.h"
#include "moods/CardRecommendation.h"
#include "moods/DateMoodDisplay.h"
#include "moods/ItemMoodReader.h"
#include "moods/MoodsManager.h"
#include "moods/SelectLevelMoodHandler.h"
#include "moods/SelectMoodHandler.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/PageViewHandler.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The shared slot count: it sizes the manager's list, caps the selection, and sets the number of
// level pages and summary cards. The layout depends on it too: four summary cards of 228 with
// three gaps of 16 take 960 units, so a fifth slot would need narrower cards.
constexpr int kSlots = 4;
// The picture part of a cell. Both the cell and its row add 70 for the name, giving 170 + 70 = 240
// units of height, so the two sums must change together.
constexpr Vector2 kMoodCell{220, 170};
// Width of the paging viewport and also the distance at which waiting pages are parked, so that
// they start beyond its edge.
constexpr float kPageWidth = 1080;

Text* Heading(Object* column, const std::string& name, const std::string& text) {
    return ui::Label(column, name, text, {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 90}});
}

// One mood of the selection: its picture (named after the mood), its name below, the outline
// and the number shown while it is chosen.
ButtonSelectMood* MoodButton(Object* row, const std::shared_ptr<Sprite>& sprite) {
    Object* cell = Object::CreateUI("Mood " + sprite->name(), row);
    // The extra 70 units must match the row height given where the rows are made.
    cell->GetRectTransform()->sizeDelta = {kMoodCell.x, kMoodCell.y + 70};
    Image* outline = ui::Card(cell, "Outline", Color::Lerp(theme::surface, theme::accent, 0.45f));
    ui::Stretch(outline->GetObject());
    // The outline, picture, name and badge ignore touches so that the clear image on the cell
    // receives them instead.
    outline->raycastTarget = false;
    Object* pictureObject = Object::CreateUI("Picture", cell);
    ui::Place(pictureObject, {0.5f, 1}, {0.5f, 1}, {0, -8}, {130, 130});
    auto* picture = pictureObject->AddComponent<Image>();
    picture->sprite = sprite;
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Text* name = ui::Label(cell, "Name", sprite->name(), {.size = theme::fontSmall - 8, .color = theme::text, .minSize = 20});
    ui::Place(name->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {kMoodCell.x, 80});
    name->raycastTarget = false;
    Image* badge = ui::Picture(cell, "Badge", ui::CircleSprite(), {64, 64});
    // The badge is placed while it is still a child of the cell and then moved under the outline
    // without keeping its world position. The outline is stretched over the whole cell, so the
    // same corner offsets put it in the same spot.
    ui::Place(badge->GetObject(), {1, 1}, {1, 1}, {-6, -6}, {64, 64});
    badge->color = theme::primary;
    badge->raycastTarget = false;
    Text* number = ui::Label(badge->GetObject(), "Number", "", {.size = theme::fontSmall - 6, .color = theme::surface, .bold = true});
    ui::Stretch(number->GetObject());
    // The outline object shows the selection; the number sits on it.
    badge->GetObject()->SetParent(outline->GetObject(), false);
    // An invisible image over the whole cell makes the empty space around the picture and name
    // part of the button.
    auto* hit = cell->AddComponent<Image>();
    hit->color = Color::Clear();
    auto* button = cell->AddComponent<Button>();
    // The button's visual feedback goes to the picture, because the image that takes the touches
    // is fully transparent.
    button->targetGraphic = picture;
    auto* mood = cell->AddComponent<ButtonSelectMood>();
    mood->outline = Ref<Image>(outline);
    mood->textNumber = Ref<Text>(number);
    return mood;
}

}  // namespace

void BuildMoodEntryScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    // The manager comes first because the grid below is built from its sprite list.
    auto* manager = canvas->AddComponent<MoodsManager>();
    manager->spritesMoods = MoodsManager::CatalogueSprites();
    // Four empty entries exist before anything is chosen, so slot indices 0 to 3 are valid from
    // the start.
    manager->moods.assign(kSlots, {});

    // The calendar that records the entry: no screen of its own, the events file saved.
    Object* calendarObject = Object::CreateUI("Calendar", canvas);
    // One calendar serves two users: CalendarInit, attached to the same object, and the dated line
    // of the summary, which gets a reference further down.
    auto* calendar = calendarObject->AddComponent<FlatCalendar2>();
    calendarObject->AddComponent<CalendarInit>()->calendar = Ref<FlatCalendar2>(calendar);

    // ---- step 1: choose ----
    Object* choose = ui::Column(canvas, "Choose", {.top = 170, .spacing = 12});
    Heading(choose, "Title", Content::Text("moods.entry.chooseTitle"));
    ui::Label(choose, "Hint", Content::Text("moods.entry.chooseHint"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 100}});
    auto* select = choose->AddComponent<SelectMoodHandler>();
    select->maxMoods = kSlots;
    auto sprites = manager->spritesMoods;
    // Walks the sprites four at a time, one row per step. Twenty sprites give r = 0, 4, 8, 12 and
    // 16, so five rows; with 18 the inner bound check ends the last row after two. Buttons join
    // the handler's list in sprite order.
    for (size_t r = 0; r < sprites.size(); r += 4) {
        Object* row = ui::Row(choose, "Row " + std::to_string(r / 4 + 1), {theme::contentWidth, kMoodCell.y + 70}, 16);
        for (size_t i = r; i < r + 4 && i < sprites.size(); ++i) select->buttonsMood.emplace_back(MoodButton(row, sprites[i]));
    }
    ui::Gap(choose, 20);
    Button* toLevels = ui::Button(choose, "Continue", Content::Text("moods.entry.continue"));
    // Continue starts disabled because nothing is chosen yet; the two selection events below
    // switch it on and off.
    toLevels->interactable = false;
    select->btnContinuar = Ref<Object>(toLevels->GetObject());
    select->onMinMoodsSelected.AddListener(toLevels, [](Button& b) { b.interactable = true; });
    select->onMinMoonDeselected.AddListener(toLevels, [](Button& b) { b.interactable = false; });

    // ---- step 2: one level page per chosen mood ----
    Object* levels = ui::Panel(canvas, "Levels", ui::Visibility::Hidden);
    // The panel needs a background of its own, since the first step is not hidden when this one
    // opens.
    levels->AddComponent<Image>()->color = theme::background;
    Object* levelColumn = ui::Column(levels, "Column", {.top = 200});
    Heading(levelColumn, "Title", Content::Text("moods.entry.levelTitle"));
    ui::Label(levelColumn, "Hint", Content::Text("moods.entry.levelHint"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 100}});
    Object* viewport = Object::CreateUI("Pages", levelColumn);
    viewport->GetRectTransform()->sizeDelta = {kPageWidth, 900};
    // Cuts off whatever lies outside the viewport, which keeps the parked pages out of sight.
    viewport->AddComponent<RectMask2D>();
    auto* pager = viewport->AddComponent<PageViewHandler>();
    for (int i = 0; i < kSlots; ++i) {
        Image* page = ui::Card(viewport, "Page " + std::to_string(i + 1), theme::surface, {theme::contentWidth, 860});
        // The first page starts in the centre and the other three share one place 1080 units to
        // the right.
        ui::Place(page->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {i == 0 ? 0.f : kPageWidth, 0}, {theme::contentWidth, 860});
        Object* col = ui::AsColumn(page->GetObject(), {.top = 60});
        Text* name = ui::Label(col, "Name", "", {.size = theme::fontHeading, .color = theme::text, .bold = true, .box = {860, 90}});
        Object* frame = Object::CreateUI("Frame", col);
        frame->GetRectTransform()->sizeDelta = {860, 420};
        Object* imageObject = Object::CreateUI("Image", frame);
        ui::PlaceCenter(imageObject, {16, 16});
        auto* image = imageObject->AddComponent<Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        ui::Label(col, "Question", Content::Text("moods.entry.levelQuestion"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {860, 70}});
        // Whole steps from 0 to 10, starting in the middle, so a page left untouched has its
        // slider at 5.
        Slider* slider = ui::Slider(col, "Level", {.minValue = 0, .maxValue = 10, .value = 5, .wholeNumbers = true});
        auto* level = page->GetObject()->AddComponent<SelectLevelMoodHandler>();
        level->imageEmotion = Ref<Image>(image);
        level->sliderLevel = Ref<Slider>(slider);
        // The index counts from zero although the page names count from one: "Page 1" belongs to
        // slot 0.
        level->indexMoods = i;
        level->textMood = Ref<Text>(name);
        level->usePage = true;
        level->sizeMultiplier = 1;
        level->plusSize = 10;
        // The four handlers share one pager, and each also gets its own page so that the pager's
        // position can be matched to a slot.
        level->handler = Ref<PageViewHandler>(pager);
        level->page = Ref<Image>(page);
    }
    Object* pageButtons = ui::Row(levelColumn, "PageButtons", {theme::contentWidth, theme::buttonHeight});
    Button* previous = ui::Button(pageButtons, "Previous", Content::Text("moods.entry.previous"), ui::ButtonStyle::Secondary, {468, theme::buttonHeight});
    Button* next = ui::Button(pageButtons, "Next", Content::Text("moods.entry.next"), ui::ButtonStyle::Secondary, {468, theme::buttonHeight});
    // The pager receives both buttons and no click listener is added to them here.
    pager->btnNext = Ref<Button>(next);
    pager->btnPrevious = Ref<Button>(previous);
    Button* toSummary = ui::Button(levelColumn, "Done", Content::Text("moods.entry.done"));

    // ---- step 3: the summary, the dated line and the activities ----
    Object* summary = ui::Panel(canvas, "Summary", ui::Visibility::Hidden);
    summary->AddComponent<Image>()->color = theme::background;
    Object* sumColumn = ui::Column(summary, "Column", {.top = 200, .spacing = 16});
    Heading(sumColumn, "Title", Content::Text("moods.entry.summaryTitle"));
    Object* items = ui::Row(sumColumn, "Items", {theme::contentWidth, 300}, 16);
    for (int i = 0; i < kSlots; ++i) {
        Image* card = ui::Card(items, "Item " + std::to_string(i + 1), theme::surface, {228, 300});
        // Picture, name and number are left empty here; the reader below holds the references
        // through which its slot is shown.
        Image* picture = ui::Picture(card->GetObject(), "Picture", nullptr, {130, 130});
        ui::Place(picture->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {130, 130});
        picture->preserveAspect = true;
        Text* name = ui::Label(card->GetObject(), "Name", "", {.size = theme::fontSmall - 10, .color = theme::text, .minSize = 18});
        ui::Place(name->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 70}, {210, 60});
        Image* badge = ui::Picture(card->GetObject(), "Badge", ui::CircleSprite(), {60, 60});
        ui::Place(badge->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {60, 60});
        badge->color = theme::primary;
        // The number's frame is the card: an empty slot hides its whole card.
        Text* number = ui::Label(card->GetObject(), "Number", "", {.size = theme::fontSmall - 8, .color = theme::surface, .bold = true});
        // Uses exactly the badge's anchors, offset and size, so the number lies on the circle even
        // though it is a child of the card.
        ui::Place(number->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {60, 60});
        auto* reader = card->GetObject()->AddComponent<ItemMoodReader>();
        reader->moodImage = Ref<Image>(picture);
        reader->moodText = Ref<Text>(name);
        reader->numberText = Ref<Text>(number);
        reader->indexMood = i;
    }
    Text* dated = ui::Label(sumColumn, "Dated", Content::Text("moods.entry.datedLine"),
                            {.size = theme::fontBody, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall, .box = {theme::contentWidth, 110}});
    auto* dateLine = dated->GetObject()->AddComponent<DateMoodDisplay>();
    dateLine->textDate = Ref<Text>(dated);
    dateLine->calendar = Ref<FlatCalendar2>(calendar);
    ui::Label(sumColumn, "CardsTitle", Content::Text("moods.entry.cardsTitle"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 70}});
    auto* recommendations = summary->AddComponent<ActivityRecommendationHandler>();
    // The whole set of activities is loaded while the scene is built, so it is in place before
    // Done can start a search.
    recommendations->recommendations = Recommendation::LoadAll();
    for (int i = 0; i < 3; ++i) {
        Image* card = ui::Card(sumColumn, "Card " + std::to_string(i + 1), theme::surface, {theme::contentWidth, 250});
        Image* icon = ui::Picture(card->GetObject(), "Icon", nullptr, {130, 130});
        ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {36, 0}, {130, 130});
        Text* name = ui::Label(card->GetObject(), "Name", "", {.size = theme::fontSmall, .color = theme::primaryDark, .bold = true, .alignment = TextAnchor::MiddleLeft});
        ui::Place(name->GetObject(), {0, 1}, {0, 1}, {200, -16}, {720, 60});
        Text* text = ui::Label(card->GetObject(), "Text", "", {.size = theme::fontSmall - 8, .color = theme::text, .alignment = TextAnchor::UpperLeft});
        ui::Place(text->GetObject(), {0, 1}, {0, 1}, {200, -80}, {720, 160});
        auto* button = card->GetObject()->AddComponent<Button>();
        // The card's own image is the button graphic, which makes the entire card the touch area.
        button->targetGraphic = card;
        auto* c = card->GetObject()->AddComponent<CardRecommendation>();
        c->imageActivity = Ref<Image>(icon);
        c->buttonAction = Ref<Button>(button);
        c->textName = Ref<Text>(name);
        c->textDescription = Ref<Text>(text);
        recommendations->recommendationsCards.emplace_back(c);
        // Cards start hidden, so no empty card shows before a search. The handler's list still
        // holds all three.
        card->GetObject()->SetActive(false);
    }
    Button* finish = ui::Button(sumColumn, "Finish", Content::Text("moods.entry.finish"), ui::ButtonStyle::Quiet);

    // ---- top bar ----
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    // ---- wiring ----
    for (Object* panel : {levels, summary}) panel->AddComponent<BackClosable>();
    ui::LeadsBackTo(back, scenes::Menu);
    // The level pages listen from when they are first shown: the selection is announced again.
    toLevels->onClick.AddListener(select, [levels](SelectMoodHandler& s) {
        // The panel has to be active before the selection is sent; in the opposite order the pages
        // would miss it on the first opening.
        levels->SetActive(true);
        s.SendSelections();
    });
    toSummary->onClick.AddListener(recommendations, [summary](ActivityRecommendationHandler& r) {
        // The handler is a component of this panel, so its object is switched on before the search
        // is asked for.
        summary->SetActive(true);
        r.SearchRecommendations();
    });
    finish->onClick.AddListener(canvas, [](Object&) {
        // Without a loader instance the press does nothing instead of dereferencing null.
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::MoodWeek);
    });
}

} // namespace halden
