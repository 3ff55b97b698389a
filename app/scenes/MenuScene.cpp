/*
 * Builds the main menu: three full-screen sections, of which the bottom bar shows one at a time,
 * and the panels that open over them. Small helpers make the repeated pieces, and BuildMenuScene
 * places them and keeps their pointers. Most of the wiring waits until the end, because a listener
 * needs both the button and the object it acts on to exist. Opening and closing is done by
 * switching objects on and off, so a closed panel keeps its contents; only leaving for another
 * scene goes through SceneLoader. The sound choice is the one setting written here, and it is read
 * back when the menu is built.
 */
#include "app/scenes/MenuScene.h"

#include "accounts/IncognitoHandler.h"
#include "accounts/NameUser.h"
#include "app/Theme.h"
#include "app/scenes/ActivityPanel.h"
#include "app/scenes/AssessmentPanel.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "calendar/DateDisplay.h"
#include "core/ProgressReader.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/AppFlags.h"
#include "core/Constants.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"
#include "platform/content/Content.h"
#include "platform/settings/SettingsStore.h"
#include "shell/Acelerator.h"
#include "shell/BottomBarItem.h"
#include "shell/BottomNavigationBarHandler.h"
#include "shell/ButtonBack.h"
#include "shell/ContentColorPageIndicator.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/MenuColorPicker.h"
#include "shell/MenuHome.h"
#include "shell/PageViewHandler.h"
#include "shell/SceneLoader.h"
#include "shell/Sound.h"
#include "shell/TopMenu.h"

#include <tuple>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// One progress area: its name, a bar that fills from the left and the percentage.
void ProgressRow(Object* parent, const std::string& name, const std::string& title, TypePercentageApp area) {
    // The row only draws. The ProgressReader added at the end receives the bar, the percentage
    // label and the area they stand for, so rows differ in nothing but name, title and area.
    Image* card = ui::Card(parent, name, theme::surface, {theme::contentWidth, 200});
    Text* label = ui::Label(card->GetObject(), "Title", title, {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                                 .alignment = TextAnchor::MiddleLeft});
    ui::Place(label->GetObject(), {0, 1}, {0, 1}, {48, -24}, {640, 70});
    Text* value = ui::Label(card->GetObject(), "Value", "", {.size = theme::fontBody, .color = theme::primaryDark, .bold = true,
                                                              .alignment = TextAnchor::MiddleRight});
    ui::Place(value->GetObject(), {1, 1}, {1, 1}, {-48, -24}, {300, 70});
    // The percentage may run past its box of 300 rather than wrap onto a second line.
    value->horizontalOverflow = HorizontalWrapMode::Overflow;
    Image* track = ui::Card(card->GetObject(), "Track", Color::Lerp(theme::background, theme::primary, 0.12f));
    ui::Place(track->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 36}, {864, 48});
    // A plain bar: a filled picture would squeeze the track's rounded ends.
    Object* fillObject = Object::CreateUI("Fill", track->GetObject());
    // Inset by 12 at the sides and 8 above and below: inside the track of 864 by 48 the full bar
    // measures 840 by 32.
    ui::Stretch(fillObject, 12, 8, 12, 8);
    auto* fill = fillObject->AddComponent<Image>();
    fill->color = theme::primary;
    fill->raycastTarget = false;
    // The fill amount is the share of the width drawn, counted from the left: 0.5 shows 420 of the
    // 840.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    // Starts empty, like the blank percentage above, so that no progress is claimed before the
    // reader has set a value.
    fill->SetFillAmount(0);
    auto* reader = card->GetObject()->AddComponent<ProgressReader>();
    reader->typePercentage = area;
    reader->imageFill = fill;
    reader->textPercentage = value;
}

// A full-screen page with a picture, a title, a text and one button that closes it.
Object* InfoPage(Object* canvas, const std::string& name, std::shared_ptr<Sprite> picture, const std::string& title,
                 const std::string& text, const std::string& button) {
    // The fixed heights add up to 1600 above the button: 260 at the top, the picture 360, a gap of
    // 100, the title 160, a gap of 40, the text 520 and a gap of 160, before any spacing of the
    // column itself. A taller text box pushes the button down by as much.
    Object* page = ui::AsColumn(ui::Panel(canvas, name), {.top = 260});
    page->AddComponent<Image>()->color = theme::background;
    ui::Picture(page, "Picture", std::move(picture), {360, 360});
    ui::Gap(page, 100);
    ui::Label(page, "Title", title, {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 160}});
    ui::Gap(page, 40);
    ui::Label(page, "Text", text, {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {900, 520}});
    ui::Gap(page, 160);
    // The object name matters: BuildMenuScene finds this button again as the child "Close" to tie
    // the back key to it.
    Button* close = ui::Button(page, "Close", button);
    // Hides the page without destroying it, so the pointer returned below stays usable.
    close->onClick.AddListener(page, [](Object& o) { o.SetActive(false); });
    return page;
}


// A section of the home menu, a column below the top bar: while it is shown, the top menu's
// buttons take its colour.
Object* Section(Object* canvas, const std::string& name, MenuColor color, ui::Visibility visibility) {
    // The top margin of 230 keeps the column clear of the top bar. The caller chooses the
    // visibility, and just one section may start as shown, since the bar's buttons keep that rule
    // but do not establish it.
    Object* section = ui::AsColumn(ui::Panel(canvas, name, visibility), {.top = 230});
    section->AddComponent<MenuColorPicker>()->menuColor = color;
    return section;
}

// The guide: pages that slide with the next and previous buttons, a dot per page below them.
Object* GuidePages(Object* canvas) {
    Object* guide = ui::Panel(canvas, "Ayuda");
    guide->AddComponent<Image>()->color = theme::background;
    // Titles and texts are paired by position, and the page loop stops at the shorter list: four
    // titles with three texts give three pages.
    const auto titles = Content::List("shell.guide.pages");
    const auto texts = Content::List("shell.guide.texts");
    static const char* pictures[] = {"📈", "🧭", "🕶️"};

    // The pages slide inside a window as wide as one page.
    Object* window = Object::CreateUI("Window", guide);
    // The window spans 200 to 1400 from the top; the dots at 1430 sit just under it, so a change
    // of height has to move them too.
    ui::PlaceTop(window, 200, {theme::contentWidth, 1200});
    // Clips what lies outside the window. Without it the waiting pages would show at the side.
    window->AddComponent<RectMask2D>();
    std::vector<Ref<Image>> pages;
    for (size_t i = 0; i < titles.size() && i < texts.size(); ++i) {
        Image* page = ui::Card(window, "Page" + std::to_string(i), theme::surface);
        // The first page fills the window. The others wait one full page width to the right,
        // stacked on each other, until the page view moves them in.
        ui::PlaceCenter(page->GetObject(), {theme::contentWidth, 1200}, {i == 0 ? 0.0f : theme::contentWidth, 0});
        Object* column = ui::AsColumn(page->GetObject(), {.top = 100});
        // The pictures repeat after three, so a fourth page takes the first picture again instead
        // of reading past the array.
        ui::Picture(column, "Picture", Assets::Emoji(pictures[i % 3]), {320, 320});
        ui::Gap(column, theme::sectionSpacing);
        ui::Label(column, "Title", titles[i], {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {880, 120}});
        ui::Label(column, "Text", texts[i],
                  {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {840, 500}});
        pages.emplace_back(page);
    }

    Object* dots = Object::CreateUI("IndicatorPanel", guide);
    // Each dot has a slot of 72. Three pages give a strip of 216 with dots of 48 starting at 12,
    // 84 and 156; the last ends at 204, which leaves 12 free on both sides and the row centred.
    ui::PlaceTop(dots, 1430, {float(pages.size()) * 72, 48});
    for (size_t i = 0; i < pages.size(); ++i) {
        Object* dotObject = Object::CreateUI("Dot" + std::to_string(i), dots);
        ui::Place(dotObject, {0, 0.5f}, {0, 0.5f}, {12 + 72.0f * float(i), 0}, {48, 48});
        auto* image = dotObject->AddComponent<Image>();
        image->sprite = ui::CircleSprite();
        image->raycastTarget = false;
        // Dots are made in the order of the pages, one for each, and hold both of their colours,
        // so the change of page needs no colours from elsewhere.
        auto* dot = dotObject->AddComponent<ContentColorPageIndicator>();
        dot->imageComp = image;
        dot->colorEnable = theme::primary;
        dot->colorDisable = Color::Lerp(theme::background, theme::textMuted, 0.35f);
        dot->blockMiddle = true;  // a page dot, not an item chosen in the middle of the screen
    }

    Button* previous = ui::Button(guide, "Previous", Content::Text("shell.guide.previous"), ui::ButtonStyle::Secondary, {440, theme::buttonHeight});
    // With a width of 440 and centres at -250 and 250, the two buttons cover -470 to -30 and 30 to
    // 470, a gap of 60 in the middle.
    ui::PlaceBottom(previous->GetObject(), 260, {440, theme::buttonHeight}, -250);
    Button* next = ui::Button(guide, "Next", Content::Text("shell.guide.next"), ui::ButtonStyle::Primary, {440, theme::buttonHeight});
    ui::PlaceBottom(next->GetObject(), 260, {440, theme::buttonHeight}, 250);
    Button* close = ui::Button(guide, "Close", Content::Text("common.understood"), ui::ButtonStyle::Quiet);
    ui::PlaceBottom(close->GetObject(), 90, theme::buttonSize);
    close->onClick.AddListener(guide, [](Object& o) { o.SetActive(false); });

    // The page view gets the pages and both buttons; no click listener is added to the two here,
    // unlike the close button.
    auto* view = guide->AddComponent<PageViewHandler>();
    view->pages = pages;
    view->timeAnimation = 0.35f;
    view->curveAnimation = Ease::OutCubic;
    view->btnNext = next;
    view->btnPrevious = previous;
    // The back key closes the guide in the same way as its button.
    ui::ClosesWithBack(guide, close);
    return guide;
}

// One item of the bottom bar: its white icon (highlighted black) and its name below it.
BottomBarItem* BarItem(Object* bar, const std::string& name, const char* icon, const std::string& label, float x) {
    Object* o = Object::CreateUI(name, bar);
    // The icon sits 22 above the middle to leave room for the name. In the bar of 210 it covers 71
    // to 183 from the bottom, and the name 13 to 69.
    ui::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 22}, {112, 112});
    auto* image = o->AddComponent<Image>();
    image->sprite = Assets::GetSprite(std::string("ui/") + icon);
    image->preserveAspect = true;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    Text* text = ui::Label(o, "Label", label, {.size = theme::fontSmall - 4, .color = Color::White(), .bold = true});
    // Hung by its top edge from the icon's lower edge. It is wider than the icon, but with items
    // 340 apart, names of 320 still leave 20 between them.
    ui::Place(text->GetObject(), {0.5f, 0}, {0.5f, 1}, {0, -2}, {320, 56});
    // Sits on the same object as the Button, which is how the section tabs later get from an item
    // to its button.
    return o->AddComponent<BottomBarItem>();
}

} // namespace

void BuildMenuScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();

    // ---- home (purple) ----
    Object* home = Section(canvas, "Home", MenuColor::Purple, ui::Visibility::Shown);
    // A long name shrinks the greeting instead of running over the date and the top bar.
    Text* hello = ui::Label(home, "Greeting", Content::Text("menu.greeting"),
                            {.size = theme::fontTitle, .color = theme::text, .bold = true, .minSize = theme::fontSmall,
                             .box = {theme::contentWidth, 110}});
    // The label opens with the greeting from the content file and is then handed to the component
    // that shows the user's name.
    hello->GetObject()->AddComponent<NameUserDisplay>()->textComponent = hello;
    Text* date = ui::Label(home, "Date", "", {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 70}});
    // Added to the label's own object, since no text component is handed to it; the label stays
    // blank until the date is written.
    date->GetObject()->AddComponent<DateDisplay>();

    // A thought for the day.
    ui::Gap(home, theme::sectionSpacing);
    Image* thought = ui::Card(home, "Thought", Color::Lerp(theme::surface, theme::accent, 0.12f), {theme::contentWidth, 220});
    Image* sprout = ui::Picture(thought->GetObject(), "Icon", Assets::Emoji("🌱"));
    ui::Place(sprout->GetObject(), {0, 0.5f}, {0, 0.5f}, {48, 0}, {120, 120});
    Text* phrase = ui::Label(thought->GetObject(), "Text", Content::Text("menu.thought"),
                             {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::MiddleLeft});
    // The left inset of 200 clears the picture, which ends at 168.
    ui::Stretch(phrase->GetObject(), 200, 16, 48, 16);

    // The way to the guide.
    // Compact, so that every section's way in fits above the bottom bar.
    Image* guideCard = ui::Card(home, "GuideCard", theme::surface, {theme::contentWidth, 300});
    Image* compass = ui::Picture(guideCard->GetObject(), "Icon", Assets::Emoji("🧭"));
    ui::Place(compass->GetObject(), {0, 1}, {0, 1}, {48, -24}, {100, 100});
    Text* guideText = ui::Label(guideCard->GetObject(), "Text", Content::Text("shell.home.guideCard"),
                                {.size = theme::fontSmall, .color = theme::text, .alignment = TextAnchor::MiddleLeft});
    // Starts at 180, past the compass that ends at 148, and ends 132 below the card's top, above
    // the button at the foot.
    ui::Place(guideText->GetObject(), {0, 1}, {0, 1}, {180, -16}, {730, 116});
    Button* openGuide = ui::Button(guideCard->GetObject(), "OpenGuide", Content::Text("shell.home.guideButton"));
    ui::PlaceBottom(openGuide->GetObject(), 24, theme::buttonSize);

    // The ways to the diary and the support contacts.
    Object* sections = ui::Row(home, "Sections", {theme::contentWidth, theme::buttonHeight});
    // Two halves and one spacing fill the row exactly: each button is the content width less one
    // spacing, divided by two.
    Button* toDiary = ui::Button(sections, "Diary", Content::Text("menu.sections.diary"), ui::ButtonStyle::Primary,
                                 {(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight});
    Button* toContacts = ui::Button(sections, "Contacts", Content::Text("menu.sections.contacts"), ui::ButtonStyle::Secondary,
                                    {(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight});
    // The loader is looked up at the click, not while building, because ui::Loader is not called
    // until further down.
    toDiary->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Diary);
    });
    toContacts->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Contacts);
    });
    // The ways to the self-assessments and to the practices, games, chats and stories (the
    // panels below); the second appears once there is an activity to offer.
    Object* more = ui::Row(home, "More", {theme::contentWidth, theme::buttonHeight});
    // Read once while building. An activity that becomes available later shows up when the menu is
    // built again.
    const bool anyActivity = !Activities().empty();
    const Vector2 half{(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight};
    // With no activity to offer, this button takes the whole row instead of leaving an empty half.
    Button* toTests = ui::Button(more, "Tests", Content::Text("assessment.panel.open"), ui::ButtonStyle::Secondary,
                                 anyActivity ? half : Vector2{theme::contentWidth, theme::buttonHeight});
    Button* toActivities = ui::Button(more, "Activities", Content::Text("menu.activities.open"), ui::ButtonStyle::Secondary, half);
    // Hidden rather than left out, so the pointer stays valid for the label loop below and for the
    // listener added with the activities panel.
    toActivities->GetObject()->SetActive(anyActivity);
    // Side by side, "Autoevaluaciones" is wider than half a row at the button's type size: the
    // labels shrink to fit rather than break the word.
    for (Button* b : {toTests, toActivities})
        if (Object* label = b->GetObject()->FindChild("Label"))
            if (auto* text = label->GetComponent<Text>()) {
                text->resizeTextForBestFit = true;
                text->resizeTextMinSize = theme::fontSmall;
                // The present size is the upper limit, so best fit can only shrink a label and
                // never enlarges a short one.
                text->resizeTextMaxSize = text->fontSize;
            }

    // The ways to the moods: today's entry, the week chart and the calendar.
    Object* moodSections = ui::Row(home, "MoodSections", {theme::contentWidth, theme::buttonHeight});
    // Three buttons and the two spacings between them add up to the content width.
    const Vector2 third{(theme::contentWidth - 2 * theme::spacing) / 3, theme::buttonHeight};
    for (auto [name, key, scene] : {std::tuple{"MoodEntry", "moods.menu.entry", scenes::MoodEntry},
                                    std::tuple{"MoodWeek", "moods.menu.week", scenes::MoodWeek},
                                    std::tuple{"Calendar", "moods.menu.calendar", scenes::Calendar}}) {
        Button* b = ui::Button(moodSections, name, Content::Text(key), ui::ButtonStyle::Secondary, third);
        // A third of the row: the smaller type keeps each name on one line.
        if (Object* label = b->GetObject()->FindChild("Label")) label->GetComponent<Text>()->fontSize = theme::fontSmall;
        // The copy of scene gives each button its own target; a reference to the loop variable
        // would be dead by the time of the click.
        b->onClick.AddListener(canvas, [scene = scene](Object&) {
            if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
        });
    }

    // ---- progress (orange) ----
    Object* progress = Section(canvas, "Progress", MenuColor::Orange, ui::Visibility::Hidden);
    ui::Label(progress, "ProgressTitle", Content::Text("menu.progress.title"),
              {.size = theme::fontTitle, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft,
               .box = {theme::contentWidth, 110}});
    ui::Label(progress, "ProgressText", Content::Text("shell.progress.text"),
              {.size = theme::fontBody, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft, .box = {theme::contentWidth, 130}});
    // Each row has its own reader, so the three areas fill independently of each other.
    ProgressRow(progress, "HardSituations", Content::Text("menu.progress.hardSituations"), TypePercentageApp::HardSituations);
    ProgressRow(progress, "TrainingAbilities", Content::Text("menu.progress.trainingAbilities"), TypePercentageApp::TrainingAbilities);
    ProgressRow(progress, "IntenseEmotions", Content::Text("menu.progress.intenseEmotions"), TypePercentageApp::IntenseEmotions);

    // ---- settings (blue) ----
    Object* settings = Section(canvas, "Settings", MenuColor::Blue, ui::Visibility::Hidden);
    ui::Label(settings, "Title", Content::Text("shell.settings.title"),
              {.size = theme::fontTitle, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft,
               .box = {theme::contentWidth, 110}});
    // Contents are placed by hand from the card's top: the title at 30 to 110, the check row from
    // 130, the text at 270 to 400 of 420. A taller row or text needs a taller card.
    Image* soundCard = ui::Card(settings, "SoundCard", theme::surface, {theme::contentWidth, 420});
    Text* soundTitle = ui::Label(soundCard->GetObject(), "Title", Content::Text("shell.settings.soundTitle"),
                                 {.size = theme::fontHeading, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft});
    ui::Place(soundTitle->GetObject(), {0, 1}, {0, 1}, {48, -30}, {860, 80});
    Toggle* music = ui::CheckRow(soundCard->GetObject(), "BackgroundSound", Content::Text("shell.settings.backgroundSound"));
    ui::Place(music->GetObject(), {0, 1}, {0, 1}, {48, -130}, {860, theme::checkRowHeight});
    // The stored value means "off", so it is negated for a box that means "on". Setting it without
    // notifying keeps the restored state from counting as a choice of the user.
    music->SetIsOnWithoutNotify(!Sound::IsOff(Constants::KeyBackgroundSoundOff));
    // A white box would vanish on the white card.
    music->GetObject()->FindChild("Box")->GetComponent<Image>()->color = theme::background;
    Text* soundText = ui::Label(soundCard->GetObject(), "Text", Content::Text("shell.settings.soundText"),
                                {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::UpperLeft});
    ui::Place(soundText->GetObject(), {0, 1}, {0, 1}, {48, -270}, {860, 130});
    // Information only: this card holds a title and a text, and nothing to switch.
    Image* privacyCard = ui::Card(settings, "PrivacyCard", theme::surface, {theme::contentWidth, 340});
    Text* privacyTitle = ui::Label(privacyCard->GetObject(), "Title", Content::Text("shell.settings.privacyTitle"),
                                   {.size = theme::fontHeading, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft});
    ui::Place(privacyTitle->GetObject(), {0, 1}, {0, 1}, {48, -30}, {860, 80});
    Text* privacyText = ui::Label(privacyCard->GetObject(), "Text", Content::Text("shell.settings.privacyText"),
                                  {.size = theme::fontBody, .color = theme::textMuted, .alignment = TextAnchor::UpperLeft});
    ui::Place(privacyText->GetObject(), {0, 1}, {0, 1}, {48, -130}, {860, 190});

    // ---- bottom bar ----
    Image* barImage = ui::Card(canvas, "BottomBar", theme::primary);
    // The bar floats 24 above the lower edge and reaches up to 234, so section content has to end
    // above that.
    ui::Place(barImage->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {1032, 210});
    Object* bar = barImage->GetObject();
    auto* barHandler = bar->AddComponent<BottomNavigationBarHandler>();
    BottomBarItem* homeItem = BarItem(bar, "Home", "bar_home", Content::Text("shell.bar.home"), -340);
    BottomBarItem* progressItem = BarItem(bar, "Progress", "bar_progress", Content::Text("shell.bar.progress"), 0);
    BottomBarItem* settingsItem = BarItem(bar, "Settings", "bar_settings", Content::Text("shell.bar.settings"), 340);
    // Listed from left to right, matching the x positions of -340, 0 and 340 and the order of the
    // tabs below.
    barHandler->buttonItems = {homeItem, progressItem, settingsItem};

    // ---- top bar ----
    // Panels opened over the menu push their own way back; below them, the way back from the
    // menu itself leads to the start-up screen, as the device's back key does.
    Button* back = ui::BackButton(canvas);
    ui::LeadsBackTo(back, scenes::Start);
    Button* incognitoButton = ui::IconButton(canvas, "Incognito", Assets::Emoji("🕶️"), theme::surface);
    ui::Place(incognitoButton->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -theme::margin}, theme::iconButtonSize);
    // The offset is the margin, the width of the incognito button and one spacing, so the menu's
    // frame clears that button in the corner.
    ui::TopMenuParts top = ui::TopMenuFrame(canvas, theme::margin + theme::iconButtonSize.x + theme::spacing);
    Button* menuGuide = ui::Button(top.entries, "Guide", Content::Text("shell.menu.guide"), ui::ButtonStyle::Quiet, {920, theme::buttonHeight});
    ui::PlaceTop(menuGuide->GetObject(), 0, {920, theme::buttonHeight});
    Button* menuIncognito = ui::Button(top.entries, "Incognito", Content::Text("shell.menu.incognito"), ui::ButtonStyle::Quiet,
                                       {920, theme::buttonHeight});
    // One button height and one spacing down, directly below the guide entry; a third entry would
    // start at twice that.
    ui::PlaceTop(menuIncognito->GetObject(), theme::buttonHeight + theme::spacing, {920, theme::buttonHeight});

    // ---- incognito confirmation ----
    Object* incognitoOn = ui::Panel(canvas, "IncognitoOn", ui::Visibility::Hidden);
    incognitoOn->AddComponent<Image>()->color = theme::scrim;
    Image* card = ui::Card(incognitoOn, "Card", theme::surface, {theme::dialogWidth, 1000});
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, 1000});
    Object* dialog = ui::AsColumn(card->GetObject(), {.top = theme::cardPadding});
    ui::Picture(dialog, "Icon", Assets::Emoji("🕶️"), {180, 180});
    ui::Label(dialog, "Title", Content::Text("menu.incognito.title"),
              {.size = theme::fontHeading, .color = theme::text, .bold = true, .box = {860, 90}});
    ui::Label(dialog, "Text", Content::Text("menu.incognito.text"), {.size = theme::fontBody, .color = theme::textMuted, .box = {840, 220}});
    ui::Gap(dialog, theme::sectionSpacing);
    Button* quit = ui::Button(dialog, "Quit", Content::Text("menu.incognito.quit"), ui::ButtonStyle::Primary, {700, theme::buttonHeight});
    Button* stay = ui::Button(dialog, "Stay", Content::Text("menu.incognito.stay"), ui::ButtonStyle::Quiet, {700, theme::buttonHeight});
    // The back key counts as staying; it never quits the app.
    ui::ClosesWithBack(incognitoOn, stay);

    // ---- the questionnaires panel is opened from outside after a switch to the menu ----
    Object* panelTests = ui::Panel(canvas, "PanelTests", ui::Visibility::Hidden);
    // Filled while hidden. The panel object is made here, so the menu can open it without knowing
    // what is inside.
    BuildAssessmentPanel(canvas, panelTests);
    toTests->onClick.AddListener(panelTests, [](Object& o) { o.SetActive(true); });
    Object* panelActivities = ui::Panel(canvas, "PanelActivities", ui::Visibility::Hidden);
    BuildActivityPanel(panelActivities);
    toActivities->onClick.AddListener(panelActivities, [](Object& o) { o.SetActive(true); });

    // ---- cover and guide, once per run ----
    Object* ayuda = GuidePages(canvas);
    Object* portada = InfoPage(canvas, "Portada", Assets::GetSprite("pictures/logo"), Content::Text("menu.cover.title"),
                               Content::Text("menu.cover.text"), Content::Text("menu.cover.start"));
    // Depends on the name InfoPage gives its button: there is no null check, so a renamed child
    // would crash here.
    ui::ClosesWithBack(portada, portada->FindChild("Close")->GetComponent<Button>());

    ui::Sounds(canvas, true);
    ui::Loader(canvas);
    // The component exists in development builds alone; a release menu never gets it.
    if (AppFlags::DevelopmentBuild()) canvas->AddComponent<Acelerator>();

    // ---- logic ----
    auto* menuHome = canvas->AddComponent<MenuHome>();
    // MenuHome works on the same three objects as the buttons here, so a panel it opens is closed
    // by the listeners already attached.
    menuHome->portada = portada;
    menuHome->ayuda = ayuda;
    menuHome->panelTests = panelTests;
    auto* incognito = canvas->AddComponent<IncognitoHandler>();
    auto* controller = canvas->AddComponent<MenuIncognitoController>();

    // The bar shows one section at a time; the one shown colours the top menu.
    struct Tab { Button* button; Object* section; };
    // Pairs each bar button with its section. A new section needs an entry here as well as an item
    // in the bar, or its button would switch nothing.
    const std::vector<Tab> tabs{{homeItem->GetComponent<Button>(), home},
                                {progressItem->GetComponent<Button>(), progress},
                                {settingsItem->GetComponent<Button>(), settings}};
    // Each button hides the other two sections before it shows its own, so two are never on
    // together. A tap on Progress hides Home and Settings, then shows Progress; a tap on the
    // current tab leaves it on.
    for (const Tab& tab : tabs) {
        for (const Tab& other : tabs)
            if (other.section != tab.section) tab.button->onClick.AddListener(other.section, [](Object& o) { o.SetActive(false); });
        tab.button->onClick.AddListener(tab.section, [](Object& o) { o.SetActive(true); });
    }

    openGuide->onClick.AddListener(ayuda, [](Object& o) { o.SetActive(true); });
    menuGuide->onClick.AddListener(ayuda, [](Object& o) { o.SetActive(true); });
    // Either entry also folds the top menu away, so it does not stay open over the guide or the
    // incognito dialog.
    for (Button* entry : {menuGuide, menuIncognito}) entry->onClick.AddListener(top.menu, [](TopMenu& m) { m.DisplayMenu(false); });
    // Stores the choice first, then applies it at once. The key means "off", so a ticked box
    // writes 0 and a cleared one 1. The result of the write is ignored: if it fails, or there is
    // no store, the sound still changes but the choice is not kept.
    music->onValueChanged.AddListener(canvas, [](Object& c, bool on) {
        if (platform::SettingsStore::HasInstance())
            (void)platform::SettingsStore::Instance().SetInt(Constants::KeyBackgroundSoundOff, on ? 0 : 1);
        // The player is looked up at the moment of the change, and a canvas without one is left
        // silent.
        if (auto* sound = c.GetComponentInChildren<Sound>()) on ? sound->Play() : sound->Stop();
    });

    // The corner button and the menu entry start the same check, and the controller answers with
    // one of the two events handled below.
    incognitoButton->onClick.AddListener(controller, &MenuIncognitoController::CheckPinIsRegistered);
    menuIncognito->onClick.AddListener(controller, &MenuIncognitoController::CheckPinIsRegistered);
    // With no PIN registered, incognito mode is not set here; the student is taken to the scene
    // that creates one.
    controller->onPinNotRegistered.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::CreatePin);
    });
    // Added before the dialog's listener, so that the mode is set by the time the dialog appears.
    controller->onIncognitoMode.AddListener(incognito, [](IncognitoHandler& h) { h.SetIncognitoMode(true); });
    controller->onIncognitoMode.AddListener(incognitoOn, [](Object& o) { o.SetActive(true); });
    quit->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->QuitGame();
    });
    // Closes the dialog and nothing else: incognito mode stays on and the menu remains usable.
    stay->onClick.AddListener(incognitoOn, [](Object& o) { o.SetActive(false); });
}

} // namespace halden
